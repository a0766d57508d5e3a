#pragma once

namespace tessera {

class Ads;
class Clip;

// The title menu, the in-game menu and the instructions overlay: shown at y 0,
// hidden above the stage, never animated.
class Menus {
public:
    static constexpr double shownY = 0;
    static constexpr double hiddenY = -700;
    static constexpr double titleMenuHomeY = -750;

    explicit Menus(Ads& main) : main_(main) {}

    // The title and instructions screens' menu button and the title menu's buttons.
    void armTitleMenu();
    void menubtnFun1();
    void hm_fun();
    // The rooms' menu button, and the in-game menu's rate, more-games and home buttons.
    void armGameMenu();
    void menubtnFun();
    void menuTween();

private:
    void armLinkButtons(Clip& menu);

    Ads& main_;
};

}  // namespace tessera
