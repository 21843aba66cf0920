#include "core/save_user_name_script.h"

#include "core/save_keys.h"
#include "platform/engine.h"
#include "platform/ui_input_field.h"

mox::UiInputField* SaveUserNameScript::Field() {
  mox::Entity* holder = inputField ? inputField.Get() : &GetEntity();
  return holder ? holder->Component<mox::UiInputField>() : nullptr;
}

// The field opens on the stored name, so leaving it without typing keeps the name as it was.
void SaveUserNameScript::Start() {
  if (auto* field = Field())
    field->SetText(GetEngine().Store().GetString(save_keys::kName, save_keys::kNameDefault));
}

void SaveUserNameScript::Namechange() {
  auto* field = Field();
  if (!field) {
    GetEngine().GetLog().Error("SaveUserNameScript on \"" + GetEntity().Name() +
                               "\" has no text-entry field");
    return;
  }
  name = field->Text();
  GetEngine().Store().SetString(save_keys::kName, name);
  GetEngine().GetLog().Info("NAME = " + name);
}
