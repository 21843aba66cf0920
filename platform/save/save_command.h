#pragma once
// The `moxquest save ...` subcommands, with which players inspect, back up and move their progress:
//   save get KEY          prints the value
//   save set KEY VALUE --int|--float|--string
//                         an int must be a whole 32-bit number, a float a finite one
//   save dump             every key as JSON, sorted: {"KEY": {"type": "int", "value": 3}, ...}; the types are
//                         "int", "float" and "string"; non-finite floats are written "nan", "inf", "-inf"
//   save import FILE      the same JSON; checked whole before anything is stored, then saved; keys missing
//                         from the file keep their values
// Keys and strings must be valid UTF-8 (backups are JSON); `dump` still writes a store that holds others,
// with U+FFFD in their place, and fails.
// Returns 0 on success, 2 on a usage or input error (nothing is changed then), 1 on any other failure: a key
// that `get` does not find, a file that cannot be read, a store that could not be read (no command shows
// or changes it then), a write the disk did not make durable. Results go to `out`, errors to `log`.
#include <iosfwd>
#include <string>
#include <vector>

namespace mox {

class Log;
class SaveStore;

// `args` are the words after "save".
int RunSaveCommand(const std::vector<std::string>& args, SaveStore& store, std::ostream& out, Log& log);

}  // namespace mox
