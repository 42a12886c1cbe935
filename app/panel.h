#pragma once

#include <QFrame>

// A panel of the window: a frame that groups controls. For assistive technology it is a panel
// (Qt would present a plain frame as one more window frame inside the window).
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);
};
