#pragma once

// The lesson's one window. Its controls carry the student's choices; every
// change runs the update pass of the lesson engine and writes its result back.
//
// The class lives in files by aspect:
//   unit1.cpp         the controls as the form resource describes them, and the window's events
//   unit1_setup.cpp   FormCreate's set-up steps on the controls
//   unit1_lesson.cpp  the update pass, command navigation and the banner's timer

#include "lesson/form.h"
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

    // The creation handler: the lesson's set-up steps. Lets a failing glyph load
    // escape, as the platform does; the caller reports it.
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

    static constexpr int FormWidth = lesson::FormWidth;
    static constexpr int FormHeight = lesson::FormHeight;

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
    // A coordinate slider with its readout.
    struct SliderWidgets
    {
        QSlider *trackBar;
        QLabel *readout;
    };
    // The controls of the set-up's tables, in the tables' order.
    std::array<QToolButton *, lesson::BarButtonCount> barButtonWidgets() const;
    std::array<SliderWidgets, 4> sliderWidgets() const;
    std::array<QWidget *, 4> hintedWidgets() const;

    // One step of the set-up on this window's controls.
    void performSetUp(const lesson::SetUpAction &action);
    // The command column's left edge and width, from the drawing area and the task panel.
    int commandLeft() const;
    int commandWidth() const;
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

    bool m_outerSizeFitted = false;
};

} // namespace window
