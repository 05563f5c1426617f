#pragma once

// The lesson's one window. Its controls carry the student's choices; every
// change runs the update pass of the lesson engine and writes its result back.
//
// The class lives in files by aspect:
//   unit1.cpp         the controls as the form resource describes them, and the window's events
//   unit1_setup.cpp   FormCreate's two set-up routines, with their tables
//   unit1_lesson.cpp  the update pass, command navigation and the banner's timer

#include "lesson/lesson.h"
#include "lesson/navigation.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QTimer;
class QToolButton;

namespace window {

class CreditBanner;
class ImageView;
class SelectorBox;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // The window as its form resource describes it: the controls, the window
    // font and colour, the focus order. FormCreate does the rest.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The creation handler: SetUpWindow, then SetUpControls. Lets a failing
    // glyph load escape, as the platform does; the caller reports it.
    void FormCreate();

    void TrackBar2Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Timer1Timer();

    void UpdateLesson();

    const lesson::Lesson &lessonEngine() const { return m_lesson; }
    const CreditBanner *banner() const { return m_banner; }
    SelectorBox *ComboBox(int number) const { return comboBoxes[std::size_t(number - 1)]; }
    SelectorBox *selectorBox(lesson::Selector selector) const
    {
        return comboBoxes[std::size_t(selector)];
    }

    static constexpr int FormWidth = 800;
    static constexpr int FormHeight = 600;

    // Where the window's outer top-left corner goes in a screen's available area.
    static QPoint placeOnScreen(const QRect &available, QSize outer);

    // Once the window manager has framed the window: the client size that makes the outer size
    // 800 x 600 with this frame.
    void fitToFrame(QSize frame);

Q_SIGNALS:
    // After every update pass.
    void lessonUpdated();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A speed button of the bar, as set-up places, pictures and hints it.
    struct BarButton
    {
        QToolButton *button;
        int left;
        QString glyph; // the picture's file, by relative name
        QString hint;
        QString description; // for screen readers
    };
    // A coordinate slider with its range, ticks, start position and readout.
    struct Slider
    {
        QSlider *trackBar;
        QLabel *readout;
        int maximum;
        int tickEvery;
        int start;
        QString hint;
        QString description;
    };
    // Any other control with a hint of its own.
    struct HintedControl
    {
        QWidget *control;
        QString hint;
        QString description;
    };
    // Left to right.
    std::array<BarButton, 5> buttonBar() const;
    // X0, Y0, X1, Y1.
    std::array<Slider, 4> sliders() const;
    std::array<HintedControl, 4> hintedControls() const;

    void SetUpWindow();
    void SetUpControls();
    // A navigation button's click: the command selection steps, then one pass runs.
    void navigate(lesson::Step step);
    void fitOuterSize();
    void colorHeading();

    lesson::Lesson m_lesson;
    QImage m_picture; // over the drawing area's bitmap

    ImageView *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QSlider *TrackBar2 = nullptr;
    QSlider *TrackBar3 = nullptr;
    QSlider *TrackBar4 = nullptr;
    QSlider *TrackBar5 = nullptr;
    std::array<SelectorBox *, lesson::SelectorCount> comboBoxes{}; // ComboBox1 .. ComboBox10
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QTimer *Timer1 = nullptr;
    CreditBanner *m_banner = nullptr;

    int BaseLeft = 0;
    int BaseTop = 0;
    bool m_outerSizeFitted = false;
};

} // namespace window
