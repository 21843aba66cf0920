#include "harness/faulty_disk.h"

#include <sqlite3.h>

#include <cstring>

namespace mox::testing {

namespace {

// Our file: SQLite's own file of the real file system follows it in the same allocation.
struct FaultyFile {
  sqlite3_file base;
  FaultyDisk* disk;
  bool watched;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* Of(sqlite3_file* file) {
  return reinterpret_cast<FaultyFile*>(file);
}

}  // namespace

struct FaultyDisk::Vfs {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  sqlite3_io_methods methods{};

  // True (and counted) when FILE is watched and the current fault hits an operation of this kind.
  static bool Hit(sqlite3_file* file, bool read, bool grows) {
    FaultyFile* f = Of(file);
    if (!f->watched) return false;
    const Fault fault = f->disk->fault_;
    const bool hit = (fault == Fault::kReadError && read) || (fault == Fault::kWriteError && !read) ||
                     (fault == Fault::kFull && !read && grows);
    if (hit) ++f->disk->injected_;
    return hit;
  }

  static sqlite3_int64 Size(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    sqlite3_file* real = Of(file)->real();
    real->pMethods->xFileSize(real, &size);
    return size;
  }

  static int Close(sqlite3_file* file) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xClose(real);
  }
  static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    if (Hit(file, true, false)) return SQLITE_IOERR_READ;
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xRead(real, out, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (Hit(file, false, offset + amount > Size(file)))
      return Of(file)->disk->fault_ == Fault::kFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xWrite(real, data, amount, offset);
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (Hit(file, false, size > Size(file)))
      return Of(file)->disk->fault_ == Fault::kFull ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE;
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xTruncate(real, size);
  }
  static int Sync(sqlite3_file* file, int flags) {
    if (Of(file)->disk->fault_ == Fault::kWriteError && Hit(file, false, false)) return SQLITE_IOERR_FSYNC;
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xSync(real, flags);
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xFileSize(real, size);
  }
  static int Lock(sqlite3_file* file, int level) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xLock(real, level);
  }
  static int Unlock(sqlite3_file* file, int level) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xUnlock(real, level);
  }
  static int CheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xCheckReservedLock(real, out);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xFileControl(real, op, arg);
  }
  static int SectorSize(sqlite3_file* file) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xSectorSize(real);
  }
  static int DeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xDeviceCharacteristics(real);
  }
  static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xShmMap(real, region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xShmLock(real, offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = Of(file)->real();
    real->pMethods->xShmBarrier(real);
  }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xShmUnmap(real, deleteFlag);
  }
  // Memory-mapped reads would go around Read; SQLite falls back to reading when there is no mapping.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xUnfetch(real, offset, page);
  }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<Vfs*>(vfs->pAppData);
    FaultyFile* f = Of(file);
    f->base.pMethods = nullptr;
    f->disk = self->disk;
    f->watched = name && std::strstr(name, self->disk->fragment_.c_str());
    const int rc = self->real->xOpen(self->real, name, f->real(), flags, outFlags);
    if (rc == SQLITE_OK) f->base.pMethods = &self->methods;
    return rc;
  }

  FaultyDisk* disk = nullptr;
};

namespace {

// The file system's own operations go straight to the real one.
template <auto Member, typename... Args>
auto Forward(sqlite3_vfs* vfs, Args... args) {
  sqlite3_vfs* real = static_cast<FaultyDisk::Vfs*>(vfs->pAppData)->real;
  return (real->*Member)(real, args...);
}

}  // namespace

FaultyDisk::FaultyDisk(std::string pathFragment)
    : fragment_(std::move(pathFragment)), vfs_(std::make_unique<Vfs>()) {
  Vfs& v = *vfs_;
  v.disk = this;
  v.real = sqlite3_vfs_find(nullptr);
  v.vfs = *v.real;
  v.vfs.zName = "mox-faulty-disk";
  v.vfs.pAppData = &v;
  v.vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + v.real->szOsFile;
  v.vfs.pNext = nullptr;
  v.vfs.xOpen = &Vfs::Open;
  v.vfs.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Forward<&sqlite3_vfs::xDelete>(vfs, name, syncDir);
  };
  v.vfs.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Forward<&sqlite3_vfs::xAccess>(vfs, name, flags, out);
  };
  v.vfs.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Forward<&sqlite3_vfs::xFullPathname>(vfs, name, size, out);
  };
  v.vfs.xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
    return Forward<&sqlite3_vfs::xRandomness>(vfs, size, out);
  };
  v.vfs.xSleep = [](sqlite3_vfs* vfs, int micros) { return Forward<&sqlite3_vfs::xSleep>(vfs, micros); };
  v.vfs.xCurrentTime = [](sqlite3_vfs* vfs, double* out) {
    return Forward<&sqlite3_vfs::xCurrentTime>(vfs, out);
  };
  v.vfs.xGetLastError = [](sqlite3_vfs* vfs, int size, char* out) {
    return Forward<&sqlite3_vfs::xGetLastError>(vfs, size, out);
  };
  v.vfs.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Forward<&sqlite3_vfs::xCurrentTimeInt64>(vfs, out);
  };
  // Dynamic loading and system call overrides are not wanted through this disk.
  v.vfs.xDlOpen = nullptr;
  v.vfs.xDlError = nullptr;
  v.vfs.xDlSym = nullptr;
  v.vfs.xDlClose = nullptr;
  v.vfs.xSetSystemCall = nullptr;
  v.vfs.xGetSystemCall = nullptr;
  v.vfs.xNextSystemCall = nullptr;
  v.methods = {3,
               &Vfs::Close,
               &Vfs::Read,
               &Vfs::Write,
               &Vfs::Truncate,
               &Vfs::Sync,
               &Vfs::FileSize,
               &Vfs::Lock,
               &Vfs::Unlock,
               &Vfs::CheckReservedLock,
               &Vfs::FileControl,
               &Vfs::SectorSize,
               &Vfs::DeviceCharacteristics,
               &Vfs::ShmMap,
               &Vfs::ShmLock,
               &Vfs::ShmBarrier,
               &Vfs::ShmUnmap,
               &Vfs::Fetch,
               &Vfs::Unfetch};
  sqlite3_vfs_register(&v.vfs, 1);
}

FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_unregister(&vfs_->vfs);
}

}  // namespace mox::testing
