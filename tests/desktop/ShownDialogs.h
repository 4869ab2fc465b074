#pragma once

// Finding what the running program shows, as a person looking at the screen.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace desktoptests {

// The content dialog on screen, if one is.
inline QDialog* OpenDialog()
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->objectName() == QStringLiteral("contentDialog"))
            return dialog;
    }
    return nullptr;
}

// The visible push button with the text, among the widget's children.
inline QPushButton* VisibleButton(QWidget* parent, QString const& text)
{
    for (auto* button : parent->findChildren<QPushButton*>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

} // namespace desktoptests
