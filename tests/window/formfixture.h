#pragma once

// Opens the lesson window as the program does, in a working directory that
// holds the chosen glyph files, with the error report captured.

#include "window/application.h"
#include "window/selectorbox.h"
#include "window/unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

inline const QStringList glyphFiles{QStringLiteral("Pocatek.bmp"), QStringLiteral("KrokZpet.bmp"),
                                    QStringLiteral("Spustit.bmp"), QStringLiteral("Zastavit.bmp"),
                                    QStringLiteral("KrokVpred.bmp")};

// The student picks an item from a selector's open list: the selection, then the signal a click
// in the list sends.
inline void pick(window::SelectorBox *box, int index)
{
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// Answers the next file dialog of Qt's own once it is open, from inside its event loop; a dialog
// the answer leaves open is cancelled.
inline void answerFileDialog(QObject *context, std::function<void(QFileDialog *)> answer)
{
    auto *poll = new QTimer(context);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, context, [poll, answer = std::move(answer)] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        answer(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

// A colour scheme as a desktop sets it, dark or light in every role the controls use.
inline QPalette desktopScheme(bool dark)
{
    QPalette palette;
    const QColor window = dark ? QColor(0x35, 0x35, 0x35) : QColor(0xEF, 0xEF, 0xEF);
    const QColor base = dark ? QColor(0x2A, 0x2A, 0x2A) : QColor(0xFF, 0xFF, 0xFF);
    const QColor text = dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Base, base);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    return palette;
}

struct FormFixture
{
    // missingGlyph: a glyph file left out of the working directory, or empty for none.
    explicit FormFixture(const QString &missingGlyph = QString())
    {
        QVERIFY(workDir.isValid());
        for (const QString &name : glyphFiles)
            if (name != missingGlyph)
                QVERIFY(QFile::copy(QStringLiteral(TVAROLAB_RESOURCES "/") + name,
                                    workDir.filePath(name)));
        QVERIFY(QDir::setCurrent(workDir.path()));
        window::setErrorReport([this](const QString &message) { errors.append(message); });
        form = window::createMainForm();
        window::setErrorReport(nullptr);
        QDir::setCurrent(QDir::tempPath());
    }

    template <typename Control = QWidget> Control *control(const QString &name) const
    {
        auto *found = form->findChild<Control *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }

    QTemporaryDir workDir;
    QStringList errors;
    std::unique_ptr<window::TForm1> form;
};
