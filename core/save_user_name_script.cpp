#include "core/save_user_name_script.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_input_field.h"

void SaveUserNameScript::Namechange() {
  mox::Entity* holder = inputField ? inputField.Get() : &GetEntity();
  auto* field = holder->Component<mox::UiInputField>();
  if (!field) {
    GetEngine().GetLog().Error("SaveUserNameScript on \"" + GetEntity().Name() +
                               "\" has no text-entry field");
    return;
  }
  // An empty text is stored too, replacing the earlier name.
  name = field->Text();
  GetEngine().Store().SetString(save_keys::kName, name);
  GetEngine().GetLog().Info("NAME = " + name);
}
