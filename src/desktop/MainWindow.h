#pragma once

#include <QMainWindow>
#include <QStringList>

namespace desktop {

// The window of this build: the program's name and, in plain words, what it
// cannot do yet. Files named on the command line are listed as not opened, so
// nobody takes an empty window for an empty file.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QStringList filesNotOpened = {}, QWidget* parent = nullptr);
};

} // namespace desktop
