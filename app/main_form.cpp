#include "app/main_form.h"

#include "app/application.h"
#include "app/window_text.h"
#include "decoder/vin_check.h"

#include <QColor>
#include <QDesktopServices>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>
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

QString window_caption() {
    return QUrl(maker_web_address()).host() + QStringLiteral(" - Sprawdzanie VIN w Daewoo");
}

// What the memo shows until the first check, each line followed by a line break as the result
// lines are.
QString introductory_note() {
    const QStringList lines = {
        QStringLiteral("Numer VIN (Vehicle Identification Number)"),
        QStringLiteral("możesz odnaleźć m.in. na pierwszej stronie"),
        QStringLiteral("dowodu rejestracyjnego Twojego auta."),
        QString(),
        QStringLiteral("Porgram powstał w oparciu o dane z serwisu"),
        QStringLiteral("Klubu Zuvive: ") + club_web_address(),
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("Program przygotowała firma ZUNTAR."),
        QStringLiteral("Uwagi i pytania prosimy kierować przez stronę"),
        maker_web_address(),
    };
    return lines.join(u'\n') + u'\n';
}

// Puts the lines of a check into the memo, emptying it and appending each line as the check
// asks. All of it is one edit of the memo's document, so that the view lays out its text once
// however many lines come, and none of it goes into the memo's undo history. Lines go into the
// document in pieces of some thousand characters: one insertion per line made a check of 100,000
// sections spend more time in the document than in the check. The edit ends with the receiver,
// on every path out of the check, and takes the last piece with it; the caret then stands after
// the last line, where appending leaves it.
class MemoReceiver final : public kestrom::LineReceiver {
public:
    explicit MemoReceiver(QPlainTextEdit& memo)
        : memo_(memo) {}
    MemoReceiver(const MemoReceiver&) = delete;
    MemoReceiver& operator=(const MemoReceiver&) = delete;
    ~MemoReceiver() override {
        if (editing_) {
            cursor_.insertText(pending_);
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

    void append_line(std::string_view line) override {
        pending_ += kestrom::window_text_from_cp1250(line);
        pending_ += u'\n';
        if (pending_.size() >= piece_size) {
            cursor_.insertText(pending_);
            pending_.clear();
        }
    }

private:
    static constexpr qsizetype piece_size = 64 * 1024;

    QPlainTextEdit& memo_;
    QTextCursor cursor_;
    QString pending_;
    bool editing_ = false;
};

// The look of a link label: its font with no bold, italic or strike-out, underlined or not, and
// its text in `colour`.
void set_link_look(QLabel& label, bool underlined, const QColor& colour) {
    QFont font = label.font();
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(underlined);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

} // namespace

Tmain_form::Tmain_form(QWidget* parent)
    : QWidget(parent) {
    setupUi(this);
    // The stored layout keeps only the window's size; it opens at its designed place.
    move(192, 106);
    setWindowTitle(window_caption());
    mWynik->setPlainText(introductory_note());
    // The field has no length limit of its own; Qt's default would cut a paste at 32,767
    // characters without a word.
    eVin->setMaxLength(std::numeric_limits<int>::max());
    // The first activation puts the focus into eVin, which then shows its text selected, ready to
    // be typed over.
    eVin->selectAll();
    // Each label fits its caption in the font at hand, which the stored size can only estimate.
    Label1->adjustSize();
    Label2->adjustSize();
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
}

void Tmain_form::set_failure_reporter(kestrom::FailureReporter reporter) {
    report_failure_ = std::move(reporter);
}

void Tmain_form::bSprawdzClick() {
    try {
        MemoReceiver memo(*mWynik);
        kestrom::check_vin(kestrom::cp1250_from_window_text(eVin->text()), memo);
    } catch (const std::exception& failure) {
        report_failure_(*this, kestrom::failure_message(failure));
    }
    give_memory_back();
}

void Tmain_form::Label1Click() {
    QDesktopServices::openUrl(QUrl(maker_web_address()));
}

void Tmain_form::Label1MouseEnter(QLabel& sender) {
    set_link_look(sender, true, QColor(0, 0, 255));
}

void Tmain_form::Label1MouseLeave(QLabel& sender) {
    set_link_look(sender, false, QColor(0, 0, 0));
}

void Tmain_form::Label2Click() {
    QDesktopServices::openUrl(QUrl(club_web_address()));
}

bool Tmain_form::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Label1 && watched != Label2) {
        return QWidget::eventFilter(watched, event);
    }
    QLabel& label = *static_cast<QLabel*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        Label1MouseEnter(label);
        break;
    case QEvent::Leave:
        Label1MouseLeave(label);
        break;
    case QEvent::MouseButtonRelease: {
        // A click is a left press and release on the label, as the label receives every release
        // of a press it took.
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (mouse.button() == Qt::LeftButton && label.rect().contains(mouse.position().toPoint())) {
            if (&label == Label1) {
                Label1Click();
            } else {
                Label2Click();
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}
