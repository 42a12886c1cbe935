#pragma once

#include "app/failure_report.h"

#include <QWidget>
#include <memory>

class LinkLabel;

namespace Ui {
class Tmain_form;
}

// The program's one window: the VIN field and the check button, the result memo, the picture
// and the two links. Its controls come from main_form.ui, under the names they have there.
class Tmain_form : public QWidget {
    Q_OBJECT

public:
    explicit Tmain_form(QWidget* parent = nullptr);
    ~Tmain_form() override;

    void set_failure_reporter(kestrom::FailureReporter reporter);

private:
    void bSprawdzClick();
    void Label1Click();
    void Label1MouseEnter(LinkLabel* sender);
    void Label1MouseLeave(LinkLabel* sender);
    void Label2Click();

    std::unique_ptr<Ui::Tmain_form> ui;
    kestrom::FailureReporter report_failure_ = kestrom::show_failure_box;
};

// The main window, for the whole run; set at start-up.
extern Tmain_form* main_form;
