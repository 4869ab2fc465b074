/*
 * Builds a static window once, in its constructor: a large title, a message and, when file names
 * were passed in, a label listing them. Nothing is updated afterwards and no pointers are kept;
 * the labels carry object names by which they can be found.
 */
#include "MainWindow.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace desktop {

MainWindow::MainWindow(QStringList filesNotOpened, QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quillora"));
    setMinimumSize(320, 300);
    resize(640, 420);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(24, 24, 24, 24);
    // This stretch and the one added after the last label share the spare height equally, which
    // keeps the text vertically centred at every window size.
    layout->addStretch();

    auto* title = new QLabel(QStringLiteral("Quillora"), central);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    // Scales the label's inherited font, so a 10 point default gives a 20 point title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* message = new QLabel(
        QStringLiteral("This build of Quillora starts, but it cannot edit, open or save documents yet."),
        central);
    message->setObjectName(QStringLiteral("messageLabel"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(message);

    if (!filesNotOpened.isEmpty()) {
        // Plain text: a file name must never be read as markup.
        auto* files = new QLabel(QStringLiteral("Not opened: ") + filesNotOpened.join(QStringLiteral(", ")), central);
        files->setObjectName(QStringLiteral("filesLabel"));
        files->setTextFormat(Qt::PlainText);
        files->setAlignment(Qt::AlignCenter);
        files->setWordWrap(true);
        layout->addWidget(files);
    }

    layout->addStretch();
    setCentralWidget(central);
}

} // namespace desktop
