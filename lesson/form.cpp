/*
 * Holds the lesson's set-up order and the tables its steps apply. setUpActions lists the steps,
 * runSetUp performs them until one reports failure, and places computes every control's place from
 * the form constants and the button, slider and selector tables. Because places reads barButtons,
 * sliderRows and selectorRows, their order and lengths decide its rows.
 */
#include "lesson/form.h"

#include <cassert>

namespace lesson {

std::span<const SetUpAction> setUpActions()
{
    using enum SetUpStep;
    // The order matters because runSetUp stops at the first failing step. A failing glyph
    // therefore skips the remaining buttons and everything after them, FirstPass included.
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
    // An empty result means every step, FirstPass included, returned true.
    for (const SetUpAction &action : setUpActions())
        if (!perform(action))
            return action;
    return std::nullopt;
}

// The left edges 205, 238, 271, 304 and 337 step by ButtonSide (33), so the buttons sit edge to
// edge at ButtonTop.
const std::array<BarButton, BarButtonCount> barButtons{{
    {u"SpeedButton4", 205, u"Pocatek.bmp", u"Přechod na začátek", u"Vybere první příkaz"},
    {u"SpeedButton3", 238, u"KrokZpet.bmp", u"Přechod na předcházející úlohu",
     u"Vybere předchozí příkaz"},
    {u"SpeedButton1", 271, u"Spustit.bmp", u"Nevyužito", u"Tlačítko bez funkce"},
    {u"SpeedButton2", 304, u"Zastavit.bmp", u"Nevyužito", u"Tlačítko bez funkce"},
    {u"SpeedButton5", 337, u"KrokVpred.bmp", u"Přechod na následující úlohu",
     u"Vybere následující příkaz"},
}};

// The X rows reach 150 with a tick every 10, and the Y rows reach 300 with a tick every 20. The
// start values put (X0, Y0) at (10, 10) and (X1, Y1) at (140, 240).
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

// A step of 30 or 40 opens a new background group, and a step of 22 keeps the rows of one group
// close together.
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

std::span<const Place> places()
{
    using enum SetUpStep;
    // With BaseLeft 51 and BaseTop 21, the image is at left 11 and the command column at 171, 329
    // wide. Edit2's top is 43, the sliders start at left 221 and top 73, and Label9 ends at 451.
    constexpr int imageLeft = BaseLeft - 40, imageWidth = 150, memo1Width = 270;
    constexpr int commandLeft = imageLeft + imageWidth + 10;
    constexpr int commandWidth = FormWidth - memo1Width - commandLeft - 30;
    constexpr int edit1Top = BaseTop, edit2Top = edit1Top + 22;
    constexpr int sliderLeft = commandLeft + 50, sliderWidth = 200, sliderTop = edit2Top + 30;
    constexpr int label9Top = ButtonTop - 80;
    static constexpr std::u16string_view selectorNames[SelectorCount] = {
        u"ComboBox1", u"ComboBox2", u"ComboBox3", u"ComboBox4", u"ComboBox5",
        u"ComboBox6", u"ComboBox7", u"ComboBox8", u"ComboBox9", u"ComboBox10"};
    static const auto table = [] {
        std::array<Place, 35> rows{{
            {u"Label1", Headings, BaseLeft + 460, BaseTop - 20},
            {u"Label9", Headings, BaseLeft - 40, -1},
            {u"Memo1", TaskPanel, BaseLeft + 460, BaseTop, memo1Width, 425},
            {u"Label9", CommentPanel, BaseLeft - 40, label9Top},
            {u"Memo2", CommentPanel, BaseLeft - 40, label9Top + 20, 770, 59},
            {u"Image1", DrawingArea, imageLeft, BaseTop, imageWidth, 425},
            {u"Label3", DrawingArea, imageLeft, BaseTop - 16},
            {u"Edit1", CommandFields, commandLeft, edit1Top, commandWidth},
            {u"Edit2", CommandFields, commandLeft, edit2Top, commandWidth},
            {u"Label2", CommandFields, commandLeft, BaseTop - 16},
            {u"Label14", LineReadouts, sliderLeft + sliderWidth, sliderTop + 20},
            {u"Label15", LineReadouts, sliderLeft + sliderWidth, sliderTop + 2 * 30 + 20},
        }};
        // The twelve fixed rows come first. Then 5 buttons, 4 sliders with their readouts (8 rows)
        // and 10 selectors bring the total to 35, which the assert checks.
        std::size_t next = 12;
        for (std::size_t i = 0; i < barButtons.size(); ++i)
            rows[next++] = {barButtons[i].name, ButtonPlaces, barButtons[i].left,
                            ButtonTop,          ButtonSide,   ButtonSide};
        for (std::size_t i = 0; i < sliderRows.size(); ++i) {
            const int top = sliderTop + 30 * int(i);
            rows[next++] = {sliderRows[i].name, Sliders, sliderLeft, top, sliderWidth, 33};
            rows[next++] = {sliderRows[i].readout, Sliders, commandLeft, top + 5};
        }
        // The tops accumulate from the fourth slider's top (73 + 90 = 163), so ComboBox1 lands at
        // 203 and ComboBox2 at 233.
        int top = sliderTop + 30 * 3;
        for (std::size_t i = 0; i < selectorRows.size(); ++i) {
            top += selectorRows[i].step;
            rows[next++] = {selectorNames[i], Selectors, commandLeft, top, commandWidth};
        }
        assert(next == rows.size());
        return rows;
    }();
    return table;
}

} // namespace lesson
