// The main window on Qt's offscreen platform, driven by simulated keys and mouse, with the
// decode table in a temporary working directory.
#include "app/main_form.h"
#include "app/polish_qt_texts.h"
#include "app/readable_colour.h"
#include "decoder/vin_check/vin_check.h"
#include "tests/support/recording.h"
#include "tests/support/temporary_directory.h"
#include "window_rules/application.h"
#include "window_rules/form_design.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using kestrom::test::TemporaryWorkingDirectory;
using kestrom::test::write_file;

// Code page 1250, as tables written on Windows are: \xb3 is ł, \xaf is Ż, and \x81 is a byte that
// the code page leaves unassigned.
const std::string fixture_table = "[main]\r\n"
                                  "il_sekcji=3\r\n"
                                  "dlug_vin=4\r\n"
                                  "\r\n"
                                  "[sekcja_1]\r\n"
                                  "dlugosc=1\r\n"
                                  "nazwa=Kraj produkcji\r\n"
                                  "K=Korea Po\xb3udniowa\r\n"
                                  "\xaf=Polska, fabryka na \xaf"
                                  "eraniu\r\n"
                                  "\r\n"
                                  "[sekcja_2]\r\n"
                                  "dlugosc=2\r\n"
                                  "nazwa=Producent\r\n"
                                  "LA=Daewoo\r\n"
                                  "\r\n"
                                  "[sekcja_3]\r\n"
                                  "nazwa=Znak kontrolny\r\n"
                                  "_=brak \x81 pole puste\r\n";

QString maker_address() {
    return QString::fromUtf8(kestrom::maker_web_address);
}

QString club_address() {
    return QString::fromUtf8(kestrom::club_web_address);
}

// The memo's text: every line followed by a line break.
QString memo_text(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line + u'\n';
    }
    return text;
}

QString introductory_note() {
    return memo_text({
        QStringLiteral("Numer VIN (Vehicle Identification Number)"),
        QStringLiteral("możesz odnaleźć m.in. na pierwszej stronie"),
        QStringLiteral("dowodu rejestracyjnego Twojego auta."),
        QString(),
        QStringLiteral("Porgram powstał w oparciu o dane z serwisu"),
        QStringLiteral("Klubu Zuvive: ") + club_address(),
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("Program przygotowała firma ZUNTAR."),
        QStringLiteral("Uwagi i pytania prosimy kierować przez stronę"),
        maker_address(),
    });
}

// Keys that carry any character, as a keyboard layout delivers them; QTest's own typing knows
// only Latin-1.
void type_text(QWidget& widget, const QString& text) {
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Press, &widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

void paste_text(QWidget& widget, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
}

// The context menu that the widget opens at its centre, as the menu key opens it.
QMenu* open_context_menu(QWidget& widget) {
    const QPoint centre = widget.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, widget.mapToGlobal(centre));
    QApplication::sendEvent(&widget, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The menu's entries as they read, without the accelerator marks and the shortcuts.
QStringList entry_texts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            texts.append(action->text().section(u'\t', 0, 0).remove(u'&'));
        }
    }
    return texts;
}

QAction* entry(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text().section(u'\t', 0, 0).remove(u'&') == text) {
            return action;
        }
    }
    return nullptr;
}

struct LabelLook {
    bool underlined;
    QColor colour;

    friend bool operator==(const LabelLook&, const LabelLook&) = default;
};

LabelLook look_of(const QLabel& label) {
    return {label.font().underline(), label.palette().color(QPalette::WindowText)};
}

char* toString(const LabelLook& look) {
    return qstrdup(
        QStringLiteral("%1, %2")
            .arg(QLatin1String(look.underlined ? "underlined" : "plain"), look.colour.name())
            .toUtf8()
            .constData());
}

// The colour scheme's window text; not black, so that the stored look and the plain look differ.
const QColor scheme_window_text(40, 40, 110);

QColor qt_colour(kestrom::Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

// A designed look as the label shows it on the tests' colour scheme.
LabelLook designed_look(kestrom::form::LinkLook look) {
    const kestrom::form::LinkLookDesign design = kestrom::form::design_of(look);
    return {design.underlined,
            design.colour.has_value() ? qt_colour(*design.colour) : scheme_window_text};
}

const LabelLook stored_look = designed_look(kestrom::form::LinkLook::stored);
const LabelLook hover_look = designed_look(kestrom::form::LinkLook::hover);
const LabelLook plain_look = designed_look(kestrom::form::LinkLook::plain);

QString text_of(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QRect qt_rect(const kestrom::form::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

public:
    // Where the tests' link handler puts the addresses that the window asks to open.
    Q_INVOKABLE void open_url(const QUrl& url) { opened_urls_.append(url); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void start_state();
    void arrangement_data();
    void arrangement();
    void focus_moves();
    void upper_case_data();
    void upper_case();
    void check_data();
    void check();
    void enter_runs_nothing();
    void paste_data();
    void paste();
    void paste_paths_data();
    void paste_paths();
    void context_menus_are_polish();
    void accessible_controls();
    void link_press_action_data();
    void link_press_action();
    void readable_text_colour_data();
    void readable_text_colour();
    void memo_text_reads_on_a_dark_scheme();
    void real_vins_are_fully_visible_data();
    void real_vins_are_fully_visible();
    void long_result_shows_its_end();
    void hover_data();
    void hover();
    void link_click_data();
    void link_click();
    void failing_check_data();
    void failing_check();
    void unreadable_table_data();
    void unreadable_table();

private:
    template <typename Widget> Widget* control(const char* name) const {
        return form_->findChild<Widget*>(QString::fromLatin1(name));
    }

    std::optional<TemporaryWorkingDirectory> directory_;
    std::unique_ptr<Tmain_form> form_;
    QLineEdit* eVin_ = nullptr;
    QPushButton* bSprawdz_ = nullptr;
    QPlainTextEdit* mWynik_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QList<QUrl> opened_urls_;
    QStringList reported_failures_;
};

void MainFormTest::initTestCase() {
    directory_.emplace();
    kestrom::install_polish_qt_texts(*qApp);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, scheme_window_text);
    QApplication::setPalette(palette);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open_url");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open_url");
}

void MainFormTest::cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void MainFormTest::init() {
    write_file(directory_->path() / "kestrom.ini", fixture_table);
    opened_urls_.clear();
    reported_failures_.clear();
    form_ = std::make_unique<Tmain_form>();
    form_->set_failure_reporter(
        [this](QWidget&, const QString& message) { reported_failures_.append(message); });
    eVin_ = control<QLineEdit>("eVin");
    bSprawdz_ = control<QPushButton>("bSprawdz");
    mWynik_ = control<QPlainTextEdit>("mWynik");
    Label1_ = control<QLabel>("Label1");
    Label2_ = control<QLabel>("Label2");
    QVERIFY(eVin_ && bSprawdz_ && mWynik_ && Label1_ && Label2_);
    // The window opens away from the pointer, wherever an earlier test left it.
    QCursor::setPos(0, 0);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainFormTest::cleanup() {
    form_.reset();
}

void MainFormTest::start_state() {
    QCOMPARE(form_->windowTitle(),
             QUrl(maker_address()).host() + QStringLiteral(" - Sprawdzanie VIN w Daewoo"));
    namespace form = kestrom::form;
    QCOMPARE(form_->pos(), QPoint(form::window_left, form::window_top));
    QCOMPARE(form_->size(), QSize(form::client_size.width, form::client_size.height));
    QCOMPARE(mWynik_->toPlainText(), introductory_note());
    QCOMPARE(QApplication::focusWidget(), eVin_);
    QCOMPARE(eVin_->selectedText(), QStringLiteral("WPISZ VIN"));

    // The designed fonts and texts; the labels fit their captions, one line of their font high.
    for (const form::ControlDesign& design : form::controls) {
        const QByteArray name(design.name.data(), static_cast<qsizetype>(design.name.size()));
        const auto* widget = control<QWidget>(name.constData());
        QVERIFY2(widget != nullptr, name.constData());
        if (design.font.has_value()) {
            QCOMPARE(widget->font().family(), text_of(design.font->family));
            QCOMPARE(widget->font().pointSize(), design.font->point_size);
            QCOMPARE(QFontInfo(widget->font()).pixelSize(), design.font->pixel_height);
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && design.font) {
            QCOMPARE(label->text(), text_of(design.text));
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            QCOMPARE(button->text(), text_of(design.text));
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            QCOMPARE(field->text(), text_of(design.text));
        }
        if (design.fits_its_text) {
            QCOMPARE(widget->size(), widget->sizeHint());
            QCOMPARE(widget->pos(), QPoint(design.place.left, design.place.top));
            QCOMPARE(widget->height(), design.place.height);
        }
        if (const auto* panel = qobject_cast<const QFrame*>(widget);
            panel && design.bevel != form::Bevel::none) {
            QCOMPARE(panel->frameShape(), QFrame::Panel);
            QCOMPARE(panel->frameShadow(),
                     design.bevel == form::Bevel::raised ? QFrame::Raised : QFrame::Sunken);
            QCOMPARE(panel->lineWidth(), form::bevel_width);
        }
    }
    QCOMPARE(mWynik_->palette().color(QPalette::Base), qt_colour(form::memo_background));

    // The tab stops of the form, from the field on, in the designed order.
    QStringList tab_stops;
    QWidget* stop = eVin_;
    do {
        if ((stop->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && stop->isVisible()) {
            tab_stops.append(stop->objectName());
        }
        stop = stop->nextInFocusChain();
    } while (stop != eVin_);
    QStringList designed_stops;
    for (const form::Control control : form::tab_order) {
        designed_stops.append(text_of(form::design_of(control).name));
    }
    QCOMPARE(tab_stops, designed_stops);
    for (QLabel* label : {Label1_, Label2_}) {
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(look_of(*label), stored_look);
    }

    const QPixmap picture = control<QLabel>("Image1")->pixmap();
    QCOMPARE(picture.size(), QSize(300, 200));
}

void MainFormTest::arrangement_data() {
    QTest::addColumn<QSize>("client_size");
    QTest::newRow("designed") << QSize(kestrom::form::client_size.width,
                                       kestrom::form::client_size.height);
    QTest::newRow("enlarged") << QSize(600, 420);
    QTest::newRow("narrowed") << QSize(300, 200);
}

// Every control where the designed form puts it in a client area of that size, in the window's
// coordinates; the labels' widths are their captions'.
void MainFormTest::arrangement() {
    QFETCH(QSize, client_size);
    namespace form = kestrom::form;

    form_->resize(client_size);
    QTRY_COMPARE(form_->size(), client_size);
    QStringList expected;
    for (const form::ControlDesign& design : form::controls) {
        form::Rect place =
            form::place_at(design, form::designed_dpi, {client_size.width(), client_size.height()});
        const QByteArray name(design.name.data(), static_cast<qsizetype>(design.name.size()));
        if (design.fits_its_text) {
            place.width = control<QWidget>(name.constData())->sizeHint().width();
        }
        QRect rect = qt_rect(place);
        expected.append(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(QLatin1String(name))
                            .arg(rect.x())
                            .arg(rect.y())
                            .arg(rect.width())
                            .arg(rect.height()));
    }
    const auto places = [this] {
        QStringList places;
        for (const form::ControlDesign& design : form::controls) {
            const QByteArray name(design.name.data(), static_cast<qsizetype>(design.name.size()));
            const auto* widget = control<QWidget>(name.constData());
            const QPoint corner = widget->mapTo(form_.get(), QPoint(0, 0));
            places.append(QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(QLatin1String(name))
                              .arg(corner.x())
                              .arg(corner.y())
                              .arg(widget->width())
                              .arg(widget->height()));
        }
        return places;
    };
    QTRY_COMPARE(places(), expected);
}

void MainFormTest::focus_moves() {
    struct Step {
        const char* what;
        std::function<void()> act;
        QWidget* focus;
        QString selected_in_field;
    };
    const QString all = QStringLiteral("WPISZ VIN");
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [key, modifiers] { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
    };
    const std::vector<Step> steps = {
        {"Tab", key(Qt::Key_Tab), bSprawdz_, QString()},
        {"Tab", key(Qt::Key_Tab), mWynik_, QString()},
        {"Tab", key(Qt::Key_Tab), eVin_, all},
        {"Shift+Tab", key(Qt::Key_Backtab, Qt::ShiftModifier), mWynik_, QString()},
        {"Shift+Tab", key(Qt::Key_Backtab, Qt::ShiftModifier), bSprawdz_, QString()},
        {"Shift+Tab", key(Qt::Key_Backtab, Qt::ShiftModifier), eVin_, all},
        {"click into the memo", [this] { QTest::mouseClick(mWynik_->viewport(), Qt::LeftButton); },
         mWynik_, QString()},
        {"click into the field",
         [this] { QTest::mouseClick(eVin_, Qt::LeftButton, {}, QPoint(20, 11)); }, eVin_,
         QString()},
    };
    for (const Step& step : steps) {
        step.act();
        QVERIFY2(QApplication::focusWidget() == step.focus, step.what);
        QVERIFY2(eVin_->selectedText() == step.selected_in_field, step.what);
    }
}

void MainFormTest::upper_case_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expected_caret");

    QTest::newRow("typed") << "" << 0 << false << "kl1sf48d"
                           << "KL1SF48D" << 8;
    QTest::newRow("typed Polish letters") << "" << 0 << false << "ąćęłńóśźż"
                                          << "ĄĆĘŁŃÓŚŹŻ" << 9;
    QTest::newRow("typed blanks stay") << "" << 0 << false << " kl a\t"
                                       << " KL A" << 5;
    QTest::newRow("typed in the middle") << "KLSF" << 2 << false << "1a"
                                         << "KL1ASF" << 4;
    QTest::newRow("pasted in the middle") << "KL" << 1 << true << "łódź 4"
                                          << "KŁÓDŹ 4L" << 7;
    // ß has no upper-case form of one character; it stays, and every position with it.
    QTest::newRow("sharp s stays") << "" << 0 << false << "ßa"
                                   << "ßA" << 2;
    // Only what code page 1250 can hold is upper-cased, as kestrom-decode does: Cyrillic and
    // Deseret letters stay; long s and dotless i take their ASCII forms, the micro sign stays.
    QTest::newRow("pasted outside the BMP") << "" << 0 << true << QString::fromUcs4(U"\U00010428x")
                                            << QString::fromUcs4(U"\U00010428X") << 3;
    QTest::newRow("typed long s, dotless i, micro sign") << "" << 0 << false << "kſıµ"
                                                         << "KSIµ" << 4;
}

void MainFormTest::upper_case() {
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(int, expected_caret);

    eVin_->setText(start);
    eVin_->setCursorPosition(caret);
    if (pasted) {
        paste_text(*eVin_, input);
    } else {
        type_text(*eVin_, input);
    }
    QCOMPARE(eVin_->text(), expected);
    QCOMPARE(eVin_->cursorPosition(), expected_caret);
}

void MainFormTest::check_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("lines");

    const QStringList default_third = {QStringLiteral("Znak kontrolny: brak \uFFFD pole puste")};
    QTest::newRow("click") << "kla"
                           << "click"
                           << "KLA"
                           << QStringList{"VIN:KLA_ (dlug.4 sek.3)",
                                          "Kraj produkcji: Korea Południowa", "Producent: Daewoo"} +
                                  default_third;
    QTest::newRow("Alt+S with a Polish letter")
        << "żla"
        << "Alt+S"
        << "ŻLA"
        << QStringList{"VIN:ŻLA_ (dlug.4 sek.3)", "Kraj produkcji: Polska, fabryka na Żeraniu",
                       "Producent: Daewoo"} +
               default_third;
    QTest::newRow("Space on the button, the placeholder untouched")
        << QString() << "Space"
        << "WPISZ VIN"
        << QStringList{"VIN:WPISZ VIN (dlug.4 sek.3)", "Kraj produkcji: W (brak interpretacji)",
                       "Producent: PI (brak interpretacji)",
                       "Znak kontrolny: S (brak interpretacji)"};
    QTest::newRow("Enter on the button")
        << "kla"
        << "Enter"
        << "KLA"
        << QStringList{"VIN:KLA_ (dlug.4 sek.3)", "Kraj produkcji: Korea Południowa",
                       "Producent: Daewoo"} +
               default_third;
    QTest::newRow("keypad Enter on the button")
        << "kla"
        << "keypad Enter"
        << "KLA"
        << QStringList{"VIN:KLA_ (dlug.4 sek.3)", "Kraj produkcji: Korea Południowa",
                       "Producent: Daewoo"} +
               default_third;
    QTest::newRow("a letter outside code page 1250")
        << "яla"
        << "click"
        << "яLA"
        << QStringList{"VIN:?LA_ (dlug.4 sek.3)", "Kraj produkcji: ? (brak interpretacji)",
                       "Producent: Daewoo"} +
               default_third;
}

void MainFormTest::check() {
    QFETCH(QString, typed);
    QFETCH(QString, trigger);
    QFETCH(QString, field);
    QFETCH(QStringList, lines);

    type_text(*eVin_, typed);
    const bool key_on_the_button = trigger == "Space" || trigger.contains("Enter");
    if (key_on_the_button) {
        QTest::keyClick(eVin_, Qt::Key_Tab);
    }
    QWidget* const focus = trigger == "Alt+S" ? static_cast<QWidget*>(eVin_) : bSprawdz_;

    // A second check replaces the first one's lines.
    for (int round = 0; round < 2; ++round) {
        // What the user typed into the memo goes with the check too.
        type_text(*mWynik_, QStringLiteral("notatka"));
        QVERIFY(mWynik_->toPlainText().contains(QStringLiteral("notatka")));
        if (trigger == "click") {
            QTest::mouseClick(bSprawdz_, Qt::LeftButton);
        } else if (trigger == "Space") {
            QTest::keyClick(bSprawdz_, Qt::Key_Space);
        } else if (trigger == "Enter") {
            QTest::keyClick(bSprawdz_, Qt::Key_Return);
        } else if (trigger == "keypad Enter") {
            QTest::keyClick(bSprawdz_, Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            QTest::keyClick(eVin_, Qt::Key_S, Qt::AltModifier);
        }
        QTRY_COMPARE(mWynik_->toPlainText(), memo_text(lines));
        QCOMPARE(eVin_->text(), field);
        QCOMPARE(QApplication::focusWidget(), focus);
    }
}

void MainFormTest::enter_runs_nothing() {
    type_text(*eVin_, QStringLiteral("kla"));
    QTest::keyClick(eVin_, Qt::Key_Return);
    QTest::keyClick(eVin_, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    QCOMPARE(mWynik_->toPlainText(), introductory_note());
    QCOMPARE(eVin_->text(), QStringLiteral("KLA"));
}

void MainFormTest::paste_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a line break and a second line") << "klatf08y1vb123456\nline 2"
                                                    << "KLATF08Y1VB123456";
    QTest::newRow("blanks around") << " KLATF08Y1VB123456 "
                                   << "KLATF08Y1VB123456";
    QTest::newRow("tabs, no-break spaces and CRLF") << "\t\u00a0KLATF08Y1VB123456\u00a0\t\r\n"
                                                    << "KLATF08Y1VB123456";
    QTest::newRow("blank lines first") << "\r\n \t\n\u00a0\r\n  kla tf \nxyz"
                                       << "KLA TF";
    QTest::newRow("a paragraph separator") << QString::fromUtf16(u"kla\u2029xyz") << "KLA";
    QTest::newRow("only blanks keep the field") << " \t\n\u00a0\r\n"
                                                << "WPISZ VIN";
}

void MainFormTest::paste() {
    QFETCH(QString, pasted);
    QFETCH(QString, expected);

    paste_text(*eVin_, pasted);
    QCOMPARE(eVin_->text(), expected);
}

void MainFormTest::paste_paths_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    QTest::newRow("context menu") << "context menu";
    QTest::newRow("drop") << "drop";
}

void MainFormTest::paste_paths() {
    QFETCH(QString, path);
    const QString pasted = QStringLiteral(" klatf08y1vb123456\r\nline 2");
    QGuiApplication::clipboard()->setText(pasted);
    // A drop inserts where it lands and replaces no selection.
    eVin_->clear();

    if (path == "Ctrl+V") {
        QTest::keyClick(eVin_, Qt::Key_V, Qt::ControlModifier);
    } else if (path == "Shift+Insert") {
        QTest::keyClick(eVin_, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (path == "context menu") {
        QMenu* menu = open_context_menu(*eVin_);
        QVERIFY(menu != nullptr);
        QAction* paste = entry(*menu, QStringLiteral("Wklej"));
        QVERIFY(paste != nullptr);
        paste->trigger();
        menu->close();
    } else {
        QMimeData dragged;
        dragged.setText(pasted);
        const QPoint centre = eVin_->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(eVin_, &enter);
        QDropEvent drop(centre, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(eVin_, &drop);
        QVERIFY(drop.isAccepted());
    }
    QCOMPARE(eVin_->text(), QStringLiteral("KLATF08Y1VB123456"));
}

void MainFormTest::context_menus_are_polish() {
    type_text(*eVin_, QStringLiteral("kla"));
    eVin_->selectAll();
    const QStringList edit_entries = {
        QStringLiteral("Cofnij"),           QStringLiteral("Przywróć"), QStringLiteral("Wytnij"),
        QStringLiteral("Skopiuj"),          QStringLiteral("Wklej"),    QStringLiteral("Usuń"),
        QStringLiteral("Zaznacz wszystko"),
    };
    for (QWidget* widget : {static_cast<QWidget*>(eVin_), static_cast<QWidget*>(mWynik_)}) {
        QMenu* menu = open_context_menu(*widget);
        QVERIFY2(menu != nullptr, widget->objectName().toLatin1().constData());
        const QStringList texts = entry_texts(*menu);
        menu->close();
        QCOMPARE(texts, edit_entries);
    }
}

void MainFormTest::accessible_controls() {
    struct Expected {
        kestrom::form::Control control;
        QAccessible::Role role;
        bool described;
    };
    using kestrom::form::Control;
    const std::vector<Expected> expected = {
        {Control::eVin, QAccessible::EditableText, true},
        {Control::bSprawdz, QAccessible::Button, true},
        {Control::mWynik, QAccessible::EditableText, true},
        {Control::Image1, QAccessible::Graphic, true},
        {Control::Label1, QAccessible::Link, true},
        {Control::Label2, QAccessible::Link, true},
        {Control::Panel1, QAccessible::Pane, false},
        {Control::Panel2, QAccessible::Pane, false},
        {Control::Panel3, QAccessible::Pane, false},
    };
    QCOMPARE(QAccessible::queryAccessibleInterface(form_.get())->role(), QAccessible::Window);
    for (const Expected& control : expected) {
        const kestrom::form::ControlDesign& design = kestrom::form::design_of(control.control);
        const QByteArray name(design.name.data(), static_cast<qsizetype>(design.name.size()));
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(this->control<QWidget>(name.constData()));
        QVERIFY2(accessible != nullptr, name.constData());
        QCOMPARE(accessible->role(), control.role);
        QCOMPARE(accessible->text(QAccessible::Name), text_of(design.accessible_name));
        QVERIFY2(accessible->text(QAccessible::Description).isEmpty() != control.described,
                 name.constData());
    }
}

void MainFormTest::link_press_action_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("address");
    QTest::newRow("ZUNTAR") << "Label1" << QUrl(maker_address());
    QTest::newRow("Klub Zuvive") << "Label2" << QUrl(club_address());
}

void MainFormTest::link_press_action() {
    QFETCH(QString, label);
    QFETCH(QUrl, address);
    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(control<QLabel>(label.toLatin1().constData()));
    QVERIFY(link != nullptr);
    QCOMPARE(link->text(QAccessible::Description), address.toString());
    QVERIFY(link->state().linked);
    QVERIFY(!link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened_urls_, QList<QUrl>{address});
    QCOMPARE(QApplication::focusWidget(), eVin_);
}

void MainFormTest::readable_text_colour_data() {
    QTest::addColumn<QColor>("preferred");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("expected");

    const QColor silver(192, 192, 192);
    QTest::newRow("black on silver stays") << QColor(Qt::black) << silver << QColor(Qt::black);
    QTest::newRow("dark blue on silver stays") << QColor(0, 0, 128) << silver << QColor(0, 0, 128);
    QTest::newRow("a dark scheme's light text on silver")
        << QColor(239, 240, 241) << silver << QColor(Qt::black);
    QTest::newRow("mid grey on silver") << QColor(128, 128, 128) << silver << QColor(Qt::black);
    QTest::newRow("dark text on a dark background")
        << QColor(40, 40, 40) << QColor(30, 30, 60) << QColor(Qt::white);
}

void MainFormTest::readable_text_colour() {
    QFETCH(QColor, preferred);
    QFETCH(QColor, background);
    QFETCH(QColor, expected);
    const QColor chosen = kestrom::readable_text_colour(preferred, background);
    QCOMPARE(chosen, expected);
    QVERIFY(kestrom::contrast_ratio(chosen, background) >= 4.5);
}

void MainFormTest::memo_text_reads_on_a_dark_scheme() {
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    for (const auto role : {QPalette::Text, QPalette::WindowText}) {
        dark.setColor(role, QColor(239, 240, 241));
    }
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    QApplication::setPalette(dark);
    const Tmain_form dark_form;
    QApplication::setPalette(light);

    const auto* memo = dark_form.findChild<QPlainTextEdit*>(QStringLiteral("mWynik"));
    QVERIFY(memo != nullptr);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(memo->palette().color(group, QPalette::Base), QColor(192, 192, 192));
        QVERIFY(kestrom::contrast_ratio(memo->palette().color(group, QPalette::Text),
                                        memo->palette().color(group, QPalette::Base)) >= 4.5);
    }
}

void MainFormTest::real_vins_are_fully_visible_data() {
    QTest::addColumn<QString>("vin");
    // Daewoo VINs from Korea, Poland and Uzbekistan, and ones with the widest letters.
    for (const char* vin : {"KLATF08Y1VB123456", "SUPTF48DJ9W123456", "KL1SF48DJ9B399347",
                            "XWB3D31UD7A123456", "VWZZZ1JZXW1234567"}) {
        QTest::newRow(vin) << QString::fromLatin1(vin);
    }
}

// The field shows a text whole when it need not scroll: with the caret at its end the field looks
// as it does with the caret at its start.
void MainFormTest::real_vins_are_fully_visible() {
    QFETCH(QString, vin);
    eVin_->setText(vin);
    eVin_->clearFocus();
    eVin_->setCursorPosition(0);
    const QImage from_start = eVin_->grab().toImage();
    eVin_->setCursorPosition(static_cast<int>(vin.size()));
    const QImage at_end = eVin_->grab().toImage();
    QVERIFY2(from_start == at_end, "the field scrolls to show the VIN's end");
    QCOMPARE(eVin_->size(), QSize(121, 22));
}

void MainFormTest::long_result_shows_its_end() {
    std::string table = "[main]\nil_sekcji=60\ndlug_vin=60\n";
    for (int section = 1; section <= 60; ++section) {
        table += "[sekcja_" + std::to_string(section) + "]\ndlugosc=1\nnazwa=Sekcja " +
                 std::to_string(section) + "\n";
    }
    write_file(directory_->path() / "kestrom.ini", table);
    QTest::mouseClick(bSprawdz_, Qt::LeftButton);
    QVERIFY(mWynik_->toPlainText().endsWith(QStringLiteral("Sekcja 60: _ (brak interpretacji)\n")));

    // The last line stands whole within the view, the first one has scrolled out of it.
    const QTextCursor last_line(mWynik_->document()->lastBlock().previous());
    const QTextCursor first_line(mWynik_->document()->firstBlock());
    const QRect view = mWynik_->viewport()->rect();
    QTRY_VERIFY(view.contains(mWynik_->cursorRect(last_line)));
    QVERIFY(!view.intersects(mWynik_->cursorRect(first_line)));
}

void MainFormTest::hover_data() {
    QTest::addColumn<QString>("hovered");
    QTest::addColumn<QString>("other");
    QTest::newRow("ZUNTAR") << "Label1"
                            << "Label2";
    QTest::newRow("Klub Zuvive") << "Label2"
                                 << "Label1";
}

void MainFormTest::hover() {
    QFETCH(QString, hovered);
    QFETCH(QString, other);
    QLabel& label = *control<QLabel>(hovered.toLatin1().constData());
    const QLabel& other_label = *control<QLabel>(other.toLatin1().constData());

    QTest::mouseMove(&label, label.rect().center());
    QTRY_COMPARE(look_of(label), hover_look);
    QCOMPARE(look_of(other_label), stored_look);

    QTest::mouseMove(eVin_, eVin_->rect().center());
    QTRY_COMPARE(look_of(label), plain_look);
    QCOMPARE(look_of(other_label), stored_look);

    QTest::mouseMove(&label, label.rect().center());
    QTRY_COMPARE(look_of(label), hover_look);
}

void MainFormTest::link_click_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("address");
    QTest::newRow("ZUNTAR") << "Label1" << QUrl(maker_address());
    QTest::newRow("Klub Zuvive") << "Label2" << QUrl(club_address());
}

void MainFormTest::link_click() {
    QFETCH(QString, label);
    QFETCH(QUrl, address);
    QLabel& link = *control<QLabel>(label.toLatin1().constData());
    type_text(*eVin_, QStringLiteral("kla"));

    QTest::mouseMove(&link, link.rect().center());
    QTRY_COMPARE(look_of(link), hover_look);
    QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());

    QCOMPARE(opened_urls_, QList<QUrl>{address});
    QCOMPARE(look_of(link), hover_look);
    QVERIFY(form_->isVisible());
    QCOMPARE(mWynik_->toPlainText(), introductory_note());
    QCOMPARE(eVin_->text(), QStringLiteral("KLA"));
    QCOMPARE(QApplication::focusWidget(), eVin_);

    // A press that ends outside the label is no click.
    QTest::mousePress(&link, Qt::LeftButton, {}, link.rect().center());
    QTest::mouseRelease(&link, Qt::LeftButton, {}, link.rect().bottomRight() + QPoint(5, 5));
    QCOMPARE(opened_urls_.size(), 1);
}

void MainFormTest::failing_check_data() {
    QTest::addColumn<QByteArray>("main_section");
    QTest::newRow("too many sections") << QByteArray("[main]\nil_sekcji=100001\ndlug_vin=4\n");
    QTest::newRow("too long a VIN") << QByteArray("[main]\nil_sekcji=3\ndlug_vin=1000001\n");
}

void MainFormTest::failing_check() {
    QFETCH(QByteArray, main_section);
    write_file(directory_->path() / "kestrom.ini", main_section.toStdString());
    std::string expected_message;
    try {
        kestrom::test::RecordingReceiver receiver;
        kestrom::check_vin("KLA", receiver);
    } catch (const kestrom::VinCheckError& error) {
        expected_message = error.what();
    }
    QVERIFY(!expected_message.empty());

    type_text(*eVin_, QStringLiteral("kla"));
    QTest::mouseClick(bSprawdz_, Qt::LeftButton);

    QCOMPARE(reported_failures_, QStringList{QString::fromStdString(expected_message)});
    QCOMPARE(mWynik_->toPlainText(), introductory_note());
    QCOMPARE(eVin_->text(), QStringLiteral("KLA"));

    // The window goes on working once the table is sound again.
    write_file(directory_->path() / "kestrom.ini", fixture_table);
    QTest::mouseClick(bSprawdz_, Qt::LeftButton);
    QVERIFY(mWynik_->toPlainText().startsWith(QStringLiteral("VIN:KLA_ (dlug.4 sek.3)\n")));
    QCOMPARE(reported_failures_.size(), 1);
}

void MainFormTest::unreadable_table_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "plik nie istnieje";
    QTest::newRow("a folder") << "folder"
                              << "to folder, a nie zwykły plik";
}

// The header line stays, as the check yields it, and the box says which file in which folder
// could not be read, and why.
void MainFormTest::unreadable_table() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const std::filesystem::path table = directory_->path() / "kestrom.ini";
    std::filesystem::remove(table);
    if (kind == "folder") {
        std::filesystem::create_directory(table);
    }

    type_text(*eVin_, QStringLiteral("kla"));
    QTest::mouseClick(bSprawdz_, Qt::LeftButton);
    std::filesystem::remove(table);

    QCOMPARE(mWynik_->toPlainText(), QStringLiteral("VIN:KLA (dlug.0 sek.0)\n"));
    const QString folder = QString::fromStdString(directory_->path().string());
    QCOMPARE(reported_failures_,
             QStringList{QStringLiteral("Nie można odczytać tabeli „kestrom.ini” w folderze „") +
                         folder + QStringLiteral("”: ") + reason + u'.'});

    // A table that is there and read brings no box.
    write_file(table, fixture_table);
    QTest::mouseClick(bSprawdz_, Qt::LeftButton);
    QVERIFY(mWynik_->toPlainText().startsWith(QStringLiteral("VIN:KLA_ (dlug.4 sek.3)\n")));
    QCOMPARE(reported_failures_.size(), 1);
}

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
