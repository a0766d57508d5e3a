#pragma once

namespace tessera {

class MainTimeline;
class Clip;

// The title menu, the in-game menu and the instructions overlay: shown at y 0,
// hidden above the stage, never animated.
class Menus {
public:
    static constexpr double shownY = 0;
    static constexpr double hiddenY = -700;
    static constexpr double titleMenuHomeY = -750;

    explicit Menus(MainTimeline& main) : main_(main) {}

    // The title and instructions screens' menu button and the title menu's buttons.
    void armTitleMenu();
    void menubtnFun1();  // shows the title menu
    void hm_fun();       // the title menu's home: hides it
    // The rooms' menu button, and the in-game menu's rate, more-games and home buttons.
    void armGameMenu();
    void menubtnFun();  // shows the in-game menu, the clock paused
    void menuTween();   // hides it, the clock going on

private:
    void armLinkButtons(Clip& menu);

    MainTimeline& main_;
};

}  // namespace tessera
