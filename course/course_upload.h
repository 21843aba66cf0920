#pragma once
// The upload screen: shows the course of the slot in use under its course ID, and on CourseUp() writes it
// to the online store (class "OnlineCourse") as a fresh course, counters at 0, then opens the finished
// screen. The find runs in the background: `status` says so meanwhile and is emptied again if it fails,
// which leaves the screen as it was. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"
#include "platform/online/online_record.h"
#include "platform/online/online_value.h"

class CourseUpload : public mox::Behaviour {
 public:
  static constexpr const char* kClass = "OnlineCourse";
  static constexpr const char* kUploading = "アップロード中…";

  mox::EntityRef Coursename;
  // Shows the course ID the upload goes under, and what the upload is doing.
  mox::EntityRef courseIdLabel;
  mox::EntityRef status;
  std::string ID;
  int Slotnumber = 0;
  std::string username;
  std::string CourseID;
  mox::OnlineDate uploadtime{};

  void Start() override;
  void CourseUp();

 private:
  void Uploaded(std::vector<mox::OnlineRecord> records);
  void ShowStatus(const std::string& text) const;
  // True while a find is under way, so that a second press does not upload twice.
  bool busy_ = false;
};

// The course ID of SLOT for the user ID USER_ID: the ID, "-", and the slot with at least four digits.
std::string CourseIdFor(const std::string& userId, int slot);
