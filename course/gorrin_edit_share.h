#pragma once
// Copies the course of the slot in use to the clipboard, whole or as its short corner, and stores a pasted
// course text into a slot. Text that is not a course is refused with a message and changes no slot.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class GorrinEditShare : public mox::Behaviour {
 public:
  int b = 10000;
  mox::EntityRef message;  // a label that says what happened

  static constexpr const char* kCopiedWhole = "The whole course is on the clipboard.";
  static constexpr const char* kCopiedShort = "The course's corner (short form) is on the clipboard.";
  static constexpr const char* kNotCopied = "The clipboard could not be reached.";
  static constexpr const char* kPasted = "Pasted into the paste slot.";

  void SaveEdit(std::string a);
  void SaveEditt(std::string a);
  void GorrinShare();
  void GorrinShareOne();
  // The clipboard's text into the slot `b`.
  void Paste();

 private:
  bool Store(const std::string& key, const std::string& text);
  void Copy(const std::string& text, const char* done);
  std::string CurrentCourse() const;
  void Say(const std::string& text);
};
