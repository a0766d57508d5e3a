#include "shell/menus.h"

#include "shell/main_timeline.h"

#include "mechanics/arm_button.h"

namespace tessera {

// Both menus carry a rate button (on the press) and a more-games button (on the tap).
void Menus::armLinkButtons(Clip& menu) {
    armButton(menu.child("rateBtn"), TouchType::press, &main_.walkthrough, &Walkthrough::openRatingsPage);
    armButton(menu.child("more_btn"), TouchType::tap, &main_.walkthrough, &Walkthrough::inst_fun);
}

void Menus::armTitleMenu() {
    armButton(main_.part("menubtn1"), TouchType::press, this, &Menus::menubtnFun1);
    Clip* menu = main_.part("menubg1");
    if (!menu) return;
    armLinkButtons(*menu);
    armButton(menu->child("hm_btn"), TouchType::tap, this, &Menus::hm_fun);
}

void Menus::menubtnFun1() {
    if (Clip* menu = main_.part("menubg1")) menu->setY(shownY);
}

// Only hides the menu: on the title it would show the title again, which is where it is.
void Menus::hm_fun() {
    if (Clip* menu = main_.part("menubg1")) menu->setY(titleMenuHomeY);
}

void Menus::armGameMenu() {
    armButton(main_.part("menubtn"), TouchType::press, this, &Menus::menubtnFun);
    Clip* menu = main_.part("menubg");
    if (!menu) return;
    armLinkButtons(*menu);
    armButton(menu->child("hm_btn"), TouchType::tap, &main_, &MainTimeline::mg_btn);
}

void Menus::menubtnFun() {
    main_.clock.playSound("button");
    main_.inventory.clearSelectionLooks();
    main_.gametimePause = true;
    if (Clip* menu = main_.part("menubg")) menu->setY(shownY);
}

void Menus::menuTween() {
    main_.clock.playSound("button");
    main_.gametimePause = false;
    if (Clip* menu = main_.part("menubg")) menu->setY(hiddenY);
}

}  // namespace tessera
