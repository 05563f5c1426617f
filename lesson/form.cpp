#include "lesson/form.h"

namespace lesson {

std::span<const SetUpAction> setUpActions()
{
    using enum SetUpStep;
    static constexpr SetUpAction actions[] = {
        {WindowFrame},    {Headings},       {Randomize},      {TaskPanel},      {ButtonPlaces},
        {ButtonGlyph, 0}, {ButtonGlyph, 1}, {ButtonGlyph, 2}, {ButtonGlyph, 3}, {ButtonGlyph, 4},
        {Hints},          {CommentPanel},   {DrawingArea},    {CommandFields},  {Sliders},
        {Selectors},      {LineReadouts},   {FirstPass},
    };
    return actions;
}

std::optional<SetUpAction> runSetUp(const std::function<bool(const SetUpAction &)> &perform)
{
    for (const SetUpAction &action : setUpActions())
        if (!perform(action))
            return action;
    return std::nullopt;
}

const std::array<BarButton, BarButtonCount> barButtons{{
    {u"SpeedButton4", 205, u"Pocatek.bmp", u"Přechod na začátek", u"Vybere první příkaz"},
    {u"SpeedButton3", 238, u"KrokZpet.bmp", u"Přechod na předcházející úlohu",
     u"Vybere předchozí příkaz"},
    {u"SpeedButton1", 271, u"Spustit.bmp", u"Nevyužito", u"Tlačítko bez funkce"},
    {u"SpeedButton2", 304, u"Zastavit.bmp", u"Nevyužito", u"Tlačítko bez funkce"},
    {u"SpeedButton5", 337, u"KrokVpred.bmp", u"Přechod na následující úlohu",
     u"Vybere následující příkaz"},
}};

const std::array<SliderRow, 4> sliderRows{{
    {u"TrackBar2", u"Label10", 150, 10, 10, u"Nastavení první x-ové souřadnice",
     u"Souřadnice X0, od 0 do 150"},
    {u"TrackBar3", u"Label11", 300, 20, 10, u"Nastavení první y-ové souřadnice",
     u"Souřadnice Y0, od 0 do 300"},
    {u"TrackBar4", u"Label12", 150, 10, 140, u"Nastavení druhé x-ové souřadnice",
     u"Souřadnice X1, od 0 do 150"},
    {u"TrackBar5", u"Label13", 300, 20, 240, u"Nastavení druhé y-ové souřadnice",
     u"Souřadnice Y1, od 0 do 300"},
}};

const std::array<HintedRow, 4> hintedRows{{
    {u"Edit1", u"Obecný tvar příkazu", u"Zvolený příkaz se souřadnicemi X0, Y0, X1, Y1"},
    {u"Edit2", u"Konkrétní tvar příkazu", u"Zvolený příkaz s čísly nastavenými posuvníky"},
    {u"Image1", u"Grafická interpretace příkazů", u"Obrázek, který nakreslil zvolený příkaz"},
    {u"Memo1", u"Popis úkolu a místo pro zobrazení grafické procedury",
     u"Text úkolu a procedura grafika, která nakreslí obrázek"},
}};

const std::array<SelectorRow, SelectorCount> selectorRows{{
    {40, CommandBackground},
    {30, 0x8CC8C8},
    {22, 0x8CC8C8},
    {22, 0x8CC8C8},
    {30, 0xA0DCDC},
    {22, 0xA0DCDC},
    {30, 0xBEEBEB},
    {22, 0xBEEBEB},
    {22, 0xBEEBEB},
    {22, 0xBEEBEB},
}};

} // namespace lesson
