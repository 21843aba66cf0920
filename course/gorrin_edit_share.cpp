#include "course/gorrin_edit_share.h"

#include "core/save_keys.h"
#include "course/course_string.h"
#include "platform/engine/engine.h"
#include "platform/services/clipboard.h"
#include "platform/ui/ui_text.h"

void GorrinEditShare::SaveEdit(std::string a) {
  if (Store(save_keys::Make(b), a)) Say(kPasted);
}

void GorrinEditShare::SaveEditt(std::string a) {
  Store(save_keys::Make(GetEngine().Store().GetInt(save_keys::kMakeData, 0)), a);
}

void GorrinEditShare::GorrinShare() {
  Copy(CurrentCourse(), kCopiedWhole);
}

void GorrinEditShare::GorrinShareOne() {
  Copy(course::ShortForm(CurrentCourse()), kCopiedShort);
}

void GorrinEditShare::Paste() {
  const auto text = mox::Clipboard::ForThisPlatform(GetEngine().GetLog())->GetText();
  SaveEdit(text.value_or(""));
}

bool GorrinEditShare::Store(const std::string& key, const std::string& text) {
  const std::string_view course = course::TrimPasted(text);
  if (const auto problem = course::PastedCourseProblem(course)) {
    GetEngine().GetLog().Info("course paste refused: " + *problem);
    Say(*problem);
    return false;
  }
  GetEngine().Store().SetString(key, std::string(course));
  return true;
}

void GorrinEditShare::Copy(const std::string& text, const char* done) {
  const bool copied = mox::Clipboard::ForThisPlatform(GetEngine().GetLog())->SetText(text);
  Say(copied ? done : kNotCopied);
}

std::string GorrinEditShare::CurrentCourse() const {
  auto& store = GetEngine().Store();
  return store.GetString(save_keys::Make(store.GetInt(save_keys::kMakeData, 0)), "");
}

void GorrinEditShare::Say(const std::string& text) {
  if (auto* label = message ? message->Component<mox::UiText>() : nullptr) label->text = text;
}
