#include "app/main_form.h"

#include "app/link_label.h"
#include "app/readable_colour.h"
#include "ui_main_form.h"
#include "window_rules/application.h"
#include "window_rules/introductory_note.h"
#include "window_rules/memo_text.h"
#include "window_rules/window_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeySequence>
#include <QPalette>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

Tmain_form* main_form = nullptr;

namespace {

QString maker_web_address() {
    return QString::fromUtf8(kestrom::maker_web_address);
}

QString club_web_address() {
    return QString::fromUtf8(kestrom::club_web_address);
}

// A check of a large table frees its buffer when it ends, but glibc keeps freed memory for the
// program's next allocations; the window may stay open for hours, so it hands it back at once.
void give_memory_back() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Puts the lines of a check into the memo. All of it is one edit of the memo's document, so that
// the view lays out its text once however many lines come, and none of it goes into the memo's
// undo history. The edit ends with the writer; the caret then stands after the last line, where
// appending leaves it.
class MemoDocument final : public kestrom::MemoWriter {
public:
    explicit MemoDocument(QPlainTextEdit& memo)
        : memo_(memo) {}
    MemoDocument(const MemoDocument&) = delete;
    MemoDocument& operator=(const MemoDocument&) = delete;
    ~MemoDocument() override {
        if (editing_) {
            cursor_.endEditBlock();
            memo_.document()->setUndoRedoEnabled(true);
            memo_.setTextCursor(cursor_);
        }
    }

    void clear() override {
        memo_.clear();
        memo_.document()->setUndoRedoEnabled(false);
        cursor_ = QTextCursor(memo_.document());
        cursor_.beginEditBlock();
        editing_ = true;
    }

    void append(std::u16string_view text) override {
        cursor_.insertText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }

private:
    QPlainTextEdit& memo_;
    QTextCursor cursor_;
    bool editing_ = false;
};

// Runs the check of `vin` into the memo; the memo's edit ends before this returns. Returns what
// the error box is to say, empty when there is nothing to say.
std::u16string check_into_memo(const QString& vin, QPlainTextEdit& memo) {
    MemoDocument document(memo);
    return kestrom::check_into_memo(vin.toStdU16String(), u"\n", document);
}

// The memo keeps its stored background on every colour scheme; its text follows that
// background, not the scheme's text colour, so that it reads on light and dark schemes alike.
void make_text_readable(QPlainTextEdit& memo) {
    QPalette palette = memo.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text,
                         kestrom::readable_text_colour(palette.color(group, QPalette::Text),
                                                       palette.color(group, QPalette::Base)));
    }
    memo.setPalette(palette);
}

// For assistive technology the window is a window, which Qt makes of a top-level QWidget only
// when it is a main window or a dialog.
QAccessibleInterface* accessible_window(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("Tmain_form") && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

// Enter and keypad Enter click the focused button as Space does; the window has no default
// button, so Enter elsewhere does nothing.
void click_on_enter(QPushButton& button) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), &button, &button, &QPushButton::click,
                                       Qt::WidgetShortcut);
        shortcut->setAutoRepeat(false);
    }
}

} // namespace

Tmain_form::Tmain_form(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Tmain_form>()) {
    static const bool accessible_factory_installed = [] {
        QAccessible::installFactory(accessible_window);
        return true;
    }();
    Q_UNUSED(accessible_factory_installed);
    ui->setupUi(this);
    // The stored layout keeps only the window's size; it opens at its designed place.
    move(192, 106);
    setWindowTitle(QString::fromStdString(kestrom::window_caption()));
    ui->mWynik->setPlainText(QString::fromUtf8(kestrom::introductory_note));
    make_text_readable(*ui->mWynik);
    // The field has no length limit of its own; Qt's default would cut a paste at 32,767
    // characters without a word.
    ui->eVin->setMaxLength(std::numeric_limits<int>::max());
    // Qt keeps two pixels free on each side within the field's frame, which leaves the designed
    // 121 pixels too narrow for a 17-character VIN: its first character would scroll out of
    // sight. One pixel stays free on the left, none on the right, where the caret has its own.
    ui->eVin->setTextMargins(-1, 0, -2, 0);
    // The first activation puts the focus into eVin, which then shows its text selected, ready to
    // be typed over.
    ui->eVin->selectAll();
    // Each label fits its caption in the font at hand, which the stored size can only estimate.
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    ui->Label1->set_address(QUrl(maker_web_address()));
    ui->Label2->set_address(QUrl(club_web_address()));

    connect(ui->bSprawdz, &QPushButton::clicked, this, &Tmain_form::bSprawdzClick);
    click_on_enter(*ui->bSprawdz);
    connect(ui->Label1, &LinkLabel::clicked, this, &Tmain_form::Label1Click);
    connect(ui->Label2, &LinkLabel::clicked, this, &Tmain_form::Label2Click);
    for (LinkLabel* label : {ui->Label1, ui->Label2}) {
        connect(label, &LinkLabel::pointer_entered, this, &Tmain_form::Label1MouseEnter);
        connect(label, &LinkLabel::pointer_left, this, &Tmain_form::Label1MouseLeave);
    }
}

Tmain_form::~Tmain_form() = default;

void Tmain_form::set_failure_reporter(kestrom::FailureReporter reporter) {
    report_failure_ = std::move(reporter);
}

// The check yields its lines, the header alone for a table that could not be read; the box that
// says why comes after the memo shows the lines.
void Tmain_form::bSprawdzClick() {
    const std::u16string problem = check_into_memo(ui->eVin->text(), *ui->mWynik);
    if (!problem.empty()) {
        report_failure_(*this, QString::fromStdU16String(problem));
    }
    give_memory_back();
}

void Tmain_form::Label1Click() {
    QDesktopServices::openUrl(QUrl(maker_web_address()));
}

void Tmain_form::Label1MouseEnter(LinkLabel* sender) {
    sender->show_hover_look();
}

void Tmain_form::Label1MouseLeave(LinkLabel* sender) {
    sender->show_plain_look();
}

void Tmain_form::Label2Click() {
    QDesktopServices::openUrl(QUrl(club_web_address()));
}
