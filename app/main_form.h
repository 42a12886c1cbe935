#pragma once

#include "app/failure_report.h"
#include "ui_main_form.h"

#include <QWidget>

class QLabel;

// The program's one window: the VIN field and the check button, the result memo, the picture
// and the two links. Its controls come from main_form.ui, under the names they have there.
class Tmain_form : public QWidget, private Ui::Tmain_form {
    Q_OBJECT

public:
    explicit Tmain_form(QWidget* parent = nullptr);

    void set_failure_reporter(kestrom::FailureReporter reporter);

private slots:
    void bSprawdzClick();

private:
    void Label1Click();
    void Label1MouseEnter(QLabel& sender);
    void Label1MouseLeave(QLabel& sender);
    void Label2Click();

    // Turns the pointer's entering, leaving and clicking of the two labels into their handlers.
    bool eventFilter(QObject* watched, QEvent* event) override;

    kestrom::FailureReporter report_failure_ = kestrom::show_failure_box;
};

// The main window, for the whole run; set at start-up.
extern Tmain_form* main_form;
