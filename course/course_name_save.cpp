#include "course/course_name_save.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_text.h"

void CourseNameSave::Start() {
  auto& store = GetEngine().Store();
  DataNumber = store.GetInt(save_keys::kMakeData, 0);
  GetEntity().SetName(store.GetString(save_keys::MakeName(DataNumber), save_keys::kMakeNameDefault));
  if (auto* field = inputField ? inputField->Component<mox::UiInputField>() : nullptr)
    field->SetText(GetEntity().Name());
  Show();
}

void CourseNameSave::CourseNamechange() {
  auto* field = inputField ? inputField->Component<mox::UiInputField>() : nullptr;
  if (!field) return;
  GetEntity().SetName(field->Text());
  GetEngine().Store().SetString(save_keys::MakeName(DataNumber), GetEntity().Name());
  Show();
}

void CourseNameSave::Show() {
  if (auto* label = CourseName ? CourseName->Component<mox::UiText>() : nullptr)
    label->text = kLabelPrefix + GetEntity().Name();
}
