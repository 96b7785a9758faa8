#include "game/screens/screen_tutorial.h"

#include "engine/core/register.h"
#include "engine/ui/ui_handlers.h"
#include "game/screens/screen_calls.h"
#include "game/screens/screen_select.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenTutorial)
BRASSLYN_UI_HANDLER(ScreenTutorial, OnBtnContinueClick)

void ScreenTutorial::OnBtnContinueClick() {
    OnHide();
    if (UIManager* ui = UIManager::Instance()) ui->ShowScreen<ScreenSelect>();
    PlayClickSound();
}

}  // namespace brasslyn
