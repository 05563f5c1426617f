#include "window/imageview.h"

#include "window/contextmenus.h"
#include "window/magnifier.h"

#include "lesson/magnifier.h"
#include "lesson/menus.h"
#include "window/savefolder.h"
#include "window/texts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QtMath>

#include <cstring>

using namespace Qt::StringLiterals;

namespace window {

namespace {

using lesson::PictureType;
using lesson::pictureTypes;

const PictureType *typeOfFilter(const QString &filter)
{
    for (const PictureType &type : pictureTypes)
        if (qtext(type.filter) == filter)
            return &type;
    return nullptr;
}

// A name that ends in one of the types' suffixes says what it holds, whatever the type list
// shows: any other program reads "kresba.bmp" as a BMP. Otherwise the type list decides, and
// where a dialog names no type, PNG.
const PictureType &chosenType(const QString &filter, const QString &path)
{
    if (const PictureType *type = lesson::pictureTypeOfName(u16(QFileInfo(path).fileName())))
        return *type;
    if (const PictureType *type = typeOfFilter(filter))
        return *type;
    return pictureTypes[0];
}

// The pixels as the engine holds them, so that the file's bytes are the engine's, the same as
// the page writes.
platform::Bitmap bitmapOf(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBX8888);
    platform::Bitmap bitmap(pixels.width(), pixels.height(), platform::clWhite);
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(bitmap.row(y), pixels.constScanLine(y), std::size_t(bitmap.bytesPerLine()));
    return bitmap;
}

const QString saveTitle = qtext(lesson::SavePictureTitle);

QString askWithFileDialog(QWidget *parent, const QString &proposedPath, const QStringList &filters,
                          QString *chosenFilter)
{
    QFileDialog dialog(parent, saveTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog adds the chosen type's suffix before it asks whether to replace a file
    // (a native one may not), and it speaks Czech with Qt's translation.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    const QFileInfo proposed(proposedPath);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    // The dialog itself swaps the name's suffix for the type picked; a bare name gets it added.
    const auto followType = [&dialog](const QString &filter) {
        if (const PictureType *type = typeOfFilter(filter))
            dialog.setDefaultSuffix(qtext(type->suffix));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followType);
    if (filters.contains(*chosenFilter))
        dialog.selectNameFilter(*chosenFilter);
    followType(dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

void showSaveProblem(QWidget *parent, const QString &message)
{
    QMessageBox::warning(parent, saveTitle, message);
}

SavePictureDialog &currentDialog()
{
    static SavePictureDialog dialog = askWithFileDialog;
    return dialog;
}

SavePictureReport &currentReport()
{
    static SavePictureReport report = showSaveProblem;
    return report;
}

// Writes through a temporary file that replaces the target only once it is complete, so a failed
// write leaves neither half a picture nor a broken copy of the file it was to replace. Returns
// why it failed, or an empty string.
QString writePicture(const std::string &bytes, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const auto size = qint64(bytes.size());
    // The commit would rename a file that its last flush cut short (a full disk), so the flush
    // and the file's own error decide.
    if (file.write(bytes.data(), size) == size && file.flush() &&
        file.error() == QFileDevice::NoError && file.commit())
        return {};
    const QString problem = file.errorString();
    file.cancelWriting();
    return problem;
}

} // namespace

void setSavePictureDialog(SavePictureDialog dialog)
{
    currentDialog() = dialog ? std::move(dialog) : SavePictureDialog(askWithFileDialog);
}

void setSavePictureReport(SavePictureReport report)
{
    currentReport() = report ? std::move(report) : SavePictureReport(showSaveProblem);
}

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
    // Tab reaches the view, for its menu from the keyboard; a click leaves the focus where it was,
    // in the field the student works in.
    setFocusPolicy(Qt::TabFocus);
    openContextMenuOnShiftF10(this);
    // Its commands have shortcuts that work anywhere in the window, shown beside them in its menu.
    const struct
    {
        QString text;
        QKeySequence keys;
        void (ImageView::*run)();
    } commands[] = {
        {qtext(lesson::CopyPictureCommand),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(lesson::CopyPictureKey)),
         &ImageView::copyImage},
        {qtext(lesson::SavePictureCommand),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(lesson::SavePictureKey)),
         &ImageView::saveImage},
    };
    for (const auto &command : commands) {
        auto *action = new QAction(command.text, this);
        action->setShortcut(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connectMenuCommand(action, this, command.run);
        addAction(action);
    }
    setUpAids();
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        magnify(event);
    else
        QWidget::mousePressEvent(event);
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        magnify(event);
    else
        QWidget::mouseMoveEvent(event);
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_magnifier)
        m_magnifier->hide();
    QWidget::mouseReleaseEvent(event);
}

void ImageView::magnify(QMouseEvent *event)
{
    if (!hasImage())
        return;
    if (!m_magnifier)
        m_magnifier = new Magnifier(this);
    // Shown 1:1, so the pixel under the pointer is the bitmap's pixel. At a fractional scale
    // factor the position has a fraction, which rounding would give to the next pixel. Held
    // beyond the edge, the loupe stays on the nearest pixel of the bitmap.
    const QPointF position = event->position();
    const platform::Point pixel =
        lesson::magnifiedPixel(position.x(), position.y(), {m_image->width(), m_image->height()});
    const QPoint point(pixel.x, pixel.y);
    m_magnifier->showAt(m_image, point, event->globalPosition().toPoint());
}

void ImageView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!hasImage()) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // The menu takes the mouse, so the button's release would never reach us to put it away.
    if (m_magnifier)
        m_magnifier->hide();
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(u"PictureMenu"_s);
        m_menu->addActions(actions());
    }
    // A keyboard event's global position may be the pointer's, wherever that is.
    m_menu->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                              : mapToGlobal(event->pos()));
    event->accept();
}

void ImageView::copyImage()
{
    if (!hasImage())
        return;
    // A copy of its own, so the clipboard keeps this picture while the lesson draws on; in Qt's
    // own 32-bit format, which every program that takes a picture reads.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(m_image->convertToFormat(QImage::Format_RGB32));
}

void ImageView::saveImage()
{
    if (!hasImage())
        return;
    // As it was when the student chose to save it.
    const platform::Bitmap picture = bitmapOf(*m_image);
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(pictures).isDir())
        pictures = QDir::homePath();
    QStringList filters;
    for (const PictureType &type : pictureTypes)
        filters.append(qtext(type.filter));
    // Offered as the student last chose it.
    const PictureType &offered = pictureTypes[m_pictureType];
    QString filter = qtext(offered.filter);
    const QString proposed =
        QDir(saveFolderOr(pictures))
            .filePath(qtext(lesson::PictureName) + u'.' + qtext(offered.suffix));
    QString path = currentDialog()(window(), proposed, filters, &filter);
    if (path.isEmpty())
        return;
    const PictureType &type = chosenType(filter, path);
    m_pictureType = std::size_t(&type - pictureTypes.data());
    QString problem;
    if (QFileInfo(path).suffix().isEmpty()) {
        if (!path.endsWith(u'.'))
            path += u'.';
        path += qtext(type.suffix);
        // The dialog asked about replacing the name it returned, not this one.
        if (QFileInfo::exists(path))
            problem = qtext(lesson::FileExists);
    }
    if (problem.isEmpty())
        problem = writePicture(lesson::pictureFile(picture, type.format), path);
    if (problem.isEmpty()) {
        rememberSaveFolder(QFileInfo(path).absolutePath());
        return;
    }
    currentReport()(window(), qtext(lesson::pictureNotSaved(u16(QDir::toNativeSeparators(path)),
                                                            u16(problem))));
}

void ImageView::setImage(const QImage *image)
{
    m_image = image;
    setAttribute(Qt::WA_OpaquePaintEvent, image != nullptr);
    update();
}

void ImageView::paintEvent(QPaintEvent *event)
{
    if (!m_image)
        return;
    QPainter painter(this);
    // No smoothing: scaled for the screen, a pixel must stay a flat square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), m_image->size()), *m_image);
    // The aids over the picture, the points over the grid; the bitmap stays the engine's.
    if (showsGrid())
        paintGrid(painter);
    if (showsPoints())
        paintPoints(painter, drawnOverlay());
    if (hasFocus()) {
        // The style's focus frame, over the picture's edge only while the view has the focus.
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
    if (m_magnifier && m_magnifier->isVisible())
        m_magnifier->update(); // a pass drew while the button was held
    Q_UNUSED(event);
}

} // namespace window
