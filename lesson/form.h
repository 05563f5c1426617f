#pragma once

// The window's set-up as the lesson defines it, whatever toolkit shows it: the order of the
// set-up steps, where a glyph that cannot be loaded ends them, and the tables of places, hints
// and colours that the steps apply. Each window performs the steps on its own controls.

#include "lesson/options.h"
#include "platform/color.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace lesson {

// FormCreate runs SetUpWindow's steps, then SetUpControls'.
enum class SetUpStep {
    // SetUpWindow
    WindowFrame,  // title, client size 800 x 600, centred on the screen
    Headings,     // Label1 "Váš úkol:" and Label9 "Komentář:", bold
    Randomize,    // seeds the random generator that the banner's shades come from
    TaskPanel,    // Memo1's place
    ButtonPlaces, // the button bar's places
    ButtonGlyph,  // one button's picture, left to right; may fail
    Hints,        // every hinted control's hint and description
    CommentPanel, // Label9 above the button bar, Memo2 below it
    // SetUpControls
    DrawingArea,   // Image1 placed and cleared, its heading Label3
    CommandFields, // Edit1, Edit2 and the heading Label2
    Sliders,       // TrackBar2 .. TrackBar5 and their readouts; each start value runs a pass
    Selectors,     // ComboBox1 .. ComboBox10: places, prompts, items, backgrounds
    LineReadouts,  // Label14 and Label15, hidden
    FirstPass,     // the update pass with everything in place
};

struct SetUpAction
{
    SetUpStep step;
    int button = -1; // ButtonGlyph's button, 0 .. 4 in barButtons' order
};

inline constexpr int BarButtonCount = 5;

// Every step in order.
std::span<const SetUpAction> setUpActions();

// Runs the steps in order. perform returns false when its step failed, which only a glyph's
// can: the set-up then ends where it stands, as the platform's creation handler does on an
// exception. Returns the step that failed, or nothing.
std::optional<SetUpAction> runSetUp(const std::function<bool(const SetUpAction &)> &perform);

// The places the set-up computes from (client coordinates).
inline constexpr int FormWidth = 800;
inline constexpr int FormHeight = 600;
inline constexpr int BaseLeft = 51;
inline constexpr int BaseTop = 21;
inline constexpr int ButtonTop = 531;
inline constexpr int ButtonSide = 33;

struct BarButton
{
    std::u16string_view name;
    int left;
    std::u16string_view glyph; // the picture's file, by relative name
    std::u16string_view hint;
    std::u16string_view description; // for screen readers
};
// Left to right.
extern const std::array<BarButton, BarButtonCount> barButtons;

// A coordinate slider with its range, ticks, start position and readout.
struct SliderRow
{
    std::u16string_view name;
    std::u16string_view readout;
    int maximum;
    int tickEvery;
    int start;
    std::u16string_view hint;
    std::u16string_view description;
};
// X0, Y0, X1, Y1.
extern const std::array<SliderRow, 4> sliderRows;
// How far Page Up and Page Down move a slider.
inline constexpr int SliderPageStep = 10;

// Any other control with a hint of its own.
struct HintedRow
{
    std::u16string_view name;
    std::u16string_view hint;
    std::u16string_view description;
};
extern const std::array<HintedRow, 4> hintedRows;

// Each selector's top relative to the one before (ComboBox1's to the last slider), and the
// background of its group: command, pen, brush, font.
struct SelectorRow
{
    int step;
    platform::TColor background;
};
extern const std::array<SelectorRow, SelectorCount> selectorRows;

// Edit1's background, the command group's (ComboBox1's).
inline constexpr platform::TColor CommandBackground = 0xB4FFFF;

// The window's texts beyond the tables: its caption and headings, and what a screen reader says
// of the controls that have no hint.
inline constexpr std::u16string_view WindowCaption = u"Tvarolab";
inline constexpr std::u16string_view TaskHeading = u"Váš úkol:";         // Label1, 12 points
inline constexpr std::u16string_view CommentHeading = u"Komentář:";      // Label9
inline constexpr std::u16string_view DrawingHeading = u"Grafické okno:"; // Label3
inline constexpr std::u16string_view CommandHeading =
    u"Příkazy programovacího jazyka Delphi:"; // Label2
inline constexpr int TaskHeadingPoints = 12;
inline constexpr std::u16string_view CommentPanelName = u"Komentář";
inline constexpr std::u16string_view CommentPanelDescription = u"Vysvětlení příkazu MoveTo";
inline constexpr std::u16string_view CommandSelectorDescription =
    u"Grafický příkaz, který se nakreslí";
inline constexpr std::u16string_view PropertySelectorDescription =
    u"Vlastnost, kterou nastaví příkaz v proceduře";
inline constexpr std::u16string_view BannerDescription =
    u"Titulek s autory lekce, psaný po jednom znaku";

// Where each set-up step puts its controls, in client coordinates, as the steps compute them
// from BaseLeft and BaseTop; a width or height of -1 is the toolkit's own (a label's text, an
// edit field's or a selector's height for the window font). Label9's first place keeps its top
// (-1) until the comment panel's step moves it.
struct Place
{
    std::u16string_view name;
    SetUpStep step;
    int left;
    int top;
    int width = -1;
    int height = -1;
};
std::span<const Place> places();

} // namespace lesson
