#include "app/form_main.h"
#include "app/help_desk.h"
#include "config/field_guide.h"
#include "help/help_places.h"
#include "help/key_list.h"
#include "help/keys_window.h"
#include "help/manual_texts.h"
#include "help/manual_view.h"
#include "help/manual_window.h"
#include "help/report_masks.h"
#include "help/report_window.h"
#include "link/io_thread.h"
#include "opmode/window/form_betriebsmodus.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "support/environment.h"
#include "support/manual_timers.h"
#include "support/recorded_line.h"
#include "support/silent_line.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace ktr;
using namespace ktr::test;

namespace {

template <class Window> Window *opened(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible()) {
            return qobject_cast<Window *>(window);
        }
    }
    return nullptr;
}

QByteArray contentOf(const QString &path)
{
    QByteArray content;
    return readFile(path, content) ? content : QByteArray("cannot be read");
}

/// A secret, and a text that has it.
struct Planted
{
    const char *secret;
    const char *text;
};

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        MRegistry::setRegistryFile(m_folder->filePath("registry.json"));
        QVERIFY(QFile::copy(KTR_SOURCE_DIR "/data/language.ini", m_folder->filePath("language.ini")));
        QVERIFY(QFile::copy(KTR_SOURCE_DIR "/samples/pumping-station.xml", m_folder->filePath("pump.xml")));
    }
    void cleanup()
    {
        m_window.reset();
        m_folder.reset();
        MRegistry::setRegistryFile({});
    }

    void everyPlaceStandsInTheManual()
    {
        const ManualTexts &english = ManualTexts::in("en");
        const ManualTexts &german = ManualTexts::in("de");
        QVERIFY(english.parts().size() > 100);
        QCOMPARE(german.parts().size(), english.parts().size());
        for (const HelpPlace &place : helpPlaces()) {
            QVERIFY2(english.has(QLatin1String(place.anchor)), place.anchor);
            QVERIFY2(german.has(QLatin1String(place.anchor)), place.anchor);
        }
    }

    void eachAnchorIsReachedInItsChapter_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
    }
    void eachAnchorIsReachedInItsChapter()
    {
        QFETCH(const QString, language);
        const ManualTexts &manual = ManualTexts::in(language);
        const TextTable texts;
        ManualView view(texts);
        view.resize(700, 500);
        QString shown;
        for (const ManualPart &part : manual.parts()) {
            if (part.chapter != shown) {
                shown = part.chapter;
                view.showMarkdown(manual.markdown(shown));
                const QString text = view.toPlainText();
                for (const char *left : {"{#", "<!--", "](", "**"}) {
                    QVERIFY2(!text.contains(QLatin1String(left)),
                             qPrintable(shown + u' ' + QLatin1String(left)));
                }
            }
            view.goTo(part.anchor);
            const QString reached = view.textCursor().block().text().mid(view.textCursor().positionInBlock());
            const QString title = QString(part.title).remove(u'`').remove(u'*');
            QVERIFY2(reached.startsWith(title), qPrintable(part.anchor + ": " + reached + " / " + title));
        }
    }

    void everyFieldLeadsToItsPlaceAndSaysWhatItMeans()
    {
        start({"-english", "-load", m_folder->filePath("pump.xml")});
        auto *pages = m_window->findChild<QTabWidget *>("TabStrip1");
        const ManualTexts &manual = ManualTexts::in("en");
        QSet<QString> missing;
        QHash<QString, QString> meanings;
        TextTable texts;
        for (const GuideField &field : guideFields(texts)) {
            missing += field.anchor;
            meanings.insert(field.anchor, field.meaning);
        }
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            const QString own = helpAnchor(pages, manual);
            QCOMPARE(manual.part(own)->chapter, u"pages"_s);
            QCOMPARE(manual.part(own)->level, 2);
            for (const QWidget *control : pages->widget(page)->findChildren<QWidget *>()) {
                const QString name = withoutIndex(control->objectName());
                const QString anchor = helpAnchor(control, manual);
                if (meanings.contains(name)) {
                    QCOMPARE(anchor, name);
                    missing.remove(name);
                    QVERIFY2(HelpKeys::meaning(control).size() > 10, qPrintable(name));
                } else if (control->focusPolicy() != Qt::NoFocus) {
                    QVERIFY2(manual.part(anchor) != nullptr && manual.part(anchor)->level != 1,
                             qPrintable(control->objectName() + u' ' + anchor));
                }
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.values()).join(u' ')));
        const auto *field = m_window->findChild<QLineEdit *>("Txt_gw_delay");
        QVERIFY2(HelpKeys::meaning(field).contains(u"0"_s), qPrintable(HelpKeys::meaning(field)));
    }

    void f1ShowsTheFieldThatHasTheFocus()
    {
        start({"-english", "-load", m_folder->filePath("pump.xml")});
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto *pages = m_window->findChild<QTabWidget *>("TabStrip1");
        pages->setCurrentIndex(static_cast<int>(PageIndex::LimitValues));
        auto *field = m_window->findChild<QLineEdit *>("Txt_gw_hysterese");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F1);
        auto *manual = opened<ManualWindow>("Form_manual");
        QVERIFY(manual != nullptr);
        QCOMPARE(manual->place(), u"Txt_gw_hysterese"_s);
        auto *view = manual->findChild<ManualView *>();
        QCOMPARE(view->textCursor().block().text(), u"Hysteresis"_s);
        QVERIFY(view->cursorRect().top() >= 0 && view->cursorRect().top() < 60);
        QVERIFY(
            view->toPlainText().contains("How far the value must fall or rise back")); // the table of fields

        // Its own keys: back to where it was, a link, the search.
        m_window->findChild<QAction *>("mnu_help_commands")->trigger();
        QCOMPARE(manual->place(), u"commands"_s);
        QVERIFY(QTest::qWaitForWindowActive(manual));
        QTest::keyClick(manual, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(manual->place(), u"Txt_gw_hysterese"_s);
        QTest::keyClick(manual, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(manual->place(), u"commands"_s);
        Q_EMIT view->anchorClicked(QUrl("window.md#foretell"));
        QCOMPARE(manual->place(), u"foretell"_s);
        Q_EMIT view->anchorClicked(QUrl("#undo"));
        QCOMPARE(manual->place(), u"undo"_s);

        auto *search = manual->findChild<QLineEdit *>("Txt_manual_search");
        auto *found = manual->findChild<QListWidget *>("List_manual_found");
        search->setText("hysteresis");
        QVERIFY(found->isVisibleTo(manual) && found->count() > 1);
        QVERIFY(found->item(0)->text().startsWith("Hysteresis"));
        found->setCurrentRow(0);
        QCOMPARE(manual->place(), u"Txt_gw_hysterese"_s);
        for (const char *words :
             {"a", "alarm", "PUK", "SMS", "port"}) { // what is marked goes with its chapter
            search->setText(words);
            for (int row = 0; row < found->count(); ++row) {
                found->setCurrentRow(row);
                manual->grab();
            }
            QTest::keyClick(manual, Qt::Key_Left, Qt::AltModifier);
            manual->grab();
        }
        search->setText("no such words anywhere");
        QCOMPARE(found->count(), 1); // says so
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(search->text().isEmpty() && manual->isVisible());
        QTest::keyClick(manual, Qt::Key_Escape);
        QVERIFY(!manual->isVisible());
    }

    void theManualFollowsTheLanguage()
    {
        start({"-deutsch", "-load", m_folder->filePath("pump.xml")});
        m_window->findChild<QAction *>("mnu_help_commands")->trigger();
        auto *manual = opened<ManualWindow>("Form_manual");
        QVERIFY(manual != nullptr);
        QCOMPARE(manual->windowTitle(), u"Handbuch"_s);
        const QString title = ManualTexts::in("de").part("commands")->title;
        QVERIFY(manual->findChild<ManualView *>()->toPlainText().startsWith(title));
        QVERIFY(title != ManualTexts::in("en").part("commands")->title);
    }

    void aLanguageMayBeNamedByItsCode()
    {
        start({"-language", "de"});
        QVERIFY(m_window->findChild<QMenuBar *>()->actions().constFirst()->text().contains("Datei"));
        start({"-language", "EN"});
        QVERIFY(m_window->findChild<QMenuBar *>()->actions().constFirst()->text().contains("File"));
        start({"-language", "xx"});
        QVERIFY(m_window->findChild<QMenuBar *>()->actions().constFirst()->text().contains("File"));
        QVERIFY(m_window->findChild<QLabel *>("lbl_event")->toolTip().contains("\"xx\""));
    }

    void aWindowThatAsksLetsTheManualBeUsed()
    {
        start({"-english"});
        QDialog asks(m_window.get());
        asks.setObjectName("frmSettings");
        auto *field = new QLineEdit(&asks);
        asks.open();
        asks.setWindowModality(Qt::ApplicationModal);
        QVERIFY(QTest::qWaitForWindowExposed(&asks));
        QTest::keyClick(field, Qt::Key_F1);
        auto *manual = opened<ManualWindow>("Form_manual");
        QVERIFY(manual != nullptr);
        QCOMPARE(manual->place(), u"settings"_s);
        auto *search = manual->findChild<QLineEdit *>("Txt_manual_search");
        QTest::mouseClick(search, Qt::LeftButton);
        QTest::keyClicks(search, "pin");
        QCOMPARE(search->text(), u"pin"_s);
    }

    void allKeysOfBothWindowsAreListed()
    {
        start({"-english"});
        m_window->findChild<QAction *>("mnu_help_keys")->trigger();
        auto *window = m_window->findChild<KeysWindow *>();
        QVERIFY(window != nullptr);
        auto *list = window->findChild<QTreeWidget *>();
        const auto has = [list](const QString &keys, const QString &command, const QString &in) {
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                const QTreeWidgetItem *item = list->topLevelItem(row);
                if (item->text(0) == keys && item->text(1) == command && item->text(3) == in) {
                    return true;
                }
            }
            return false;
        };
        QVERIFY(has("Ctrl+S", "Save", "KTRconfig"));
        QVERIFY(has("F1", "Manual", "KTRconfig"));
        QVERIFY(has("Ctrl+Y, Ctrl+Shift+Z", "Redo", "KTRconfig"));
        QVERIFY(has("F11", "Overview on the whole screen", "Operational Mode"));
        const int all = list->topLevelItemCount();
        QVERIFY(all > 40);
        window->findChild<QLineEdit *>()->setText("ctrl redo");
        QCOMPARE(list->topLevelItemCount(), 1);
    }

    void theManualsTablesAreTheProgramsKeys_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("isOpen");
        QTest::newRow("English") << "en" << false;
        QTest::newRow("German") << "de" << false;
        QTest::newRow("English, operational mode") << "en" << true;
    }
    void theManualsTablesAreTheProgramsKeys()
    {
        QFETCH(const QString, language);
        QFETCH(const bool, isOpen);
        start({"-language", language});
        if (isOpen) {
            m_window->findChild<QAction *>("mnu_betriebsmodus")->trigger();
        }
        m_window->findChild<QAction *>("mnu_help_keys")->trigger();
        const auto *list = m_window->findChild<KeysWindow *>()->findChild<QTreeWidget *>();
        QHash<QString, QStringList> rows; // by the window
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = list->topLevelItem(row);
            rows[item->text(3)] +=
                u"| %1 | %2 | %3 |"_s.arg(item->text(0), item->text(1), item->text(2)).simplified();
        }
        QCOMPARE(rows.size(), 3);
        bool isSame = true;
        const QString manual = language == u"de" ? u"Handbuch"_s : u"Manual"_s;
        for (auto window = rows.cbegin(); window != rows.cend(); ++window) {
            const QString anchor = window.key() == u"KTRconfig" ? u"keys"_s
                                   : window.key() == manual     ? u"manual-keys"_s
                                                                : u"opmode-keys"_s;
            const QStringList told = tableOf(language, anchor);
            if (told != window.value()) {
                qWarning("{#%s} is to be\n%s", qPrintable(anchor), qPrintable(window.value().join(u'\n')));
            }
            isSame = isSame && told == window.value();
        }
        QVERIFY(isSame);
    }

    void allOfAPageIsSeenInASmallWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
    }
    void allOfAPageIsSeenInASmallWindow()
    {
        QFETCH(const QString, language);
        start({"-language", language});
        m_window->findChild<QAction *>("mnu_help_commands")->trigger();
        auto *manual = opened<ManualWindow>("Form_manual");
        QVERIFY(manual != nullptr);
        manual->resize(1024, 700);
        const auto *view = manual->findChild<ManualView *>();
        QStringList wide;
        for (const QString &chapter : ManualTexts::in(language).chapters()) {
            manual->showPlace(chapter);
            QVERIFY(view->document()->size().isValid()); // all of it is laid out
            QCoreApplication::processEvents();
            if (view->horizontalScrollBar()->maximum() > 0) {
                wide +=
                    u"%1 by %2"_s.arg(chapter).arg(view->horizontalScrollBar()->maximum()) + widest(*view);
            }
        }
        for (const QString &page : wide) {
            qWarning("%s", qPrintable(page));
        }
        QVERIFY(wide.isEmpty());
    }

    void everyPictureIsBuiltIn()
    {
        static const QRegularExpression picture(u"images/([\\w-]+\\.png)"_s);
        int pictures = 0;
        for (const char *language : {"en", "de"}) {
            const ManualTexts &manual = ManualTexts::in(QLatin1String(language));
            for (const QString &chapter : manual.chapters()) {
                for (const auto &match : picture.globalMatch(manual.markdown(chapter))) {
                    ++pictures;
                    QVERIFY2(QImage::fromData(manualPicture(match.captured(1))).width() > 300,
                             qPrintable(match.captured(1)));
                }
            }
        }
        QVERIFY(pictures > 40);
        const TextTable texts;
        ManualView view(texts);
        view.resize(500, 400);
        const auto shown =
            view.loadResource(QTextDocument::ImageResource, QUrl("../limit-values-en-light.png"))
                .value<QImage>();
        QVERIFY(shown.width() > 200);
        QCOMPARE(shown.colorCount(), 0); // no palette, in which it would be drawn with dots
    }

    void noSecretGoesIntoAReport_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("secret");
        const Planted all[] = {
            {"4711", "2026-11-23 10:00:00 com ----> at+cpin=\"4711\""},
            {"4712", "com <---- AT+CPIN=4712"},
            {"4713", "<KTR><PIN>4713</PIN></KTR>"},
            {"4714", "com ----> N,4714,KTR1,+491701234567,,"},
            {"4715", "\"pin\": \"4715\","},
            {"4716", "PIN = 4716"},
            {"4717", "GSM / SimPin = 4717"},
            {"12345678", "PUK: 12345678"},
            {"87654321", "the PUK is 87654321"},
            {"hunter2", "KTR_FORWARD_PASSWORD=hunter2"},
            {"hunter3", "host=db user=ktr password=hunter3 dbname=ktr"},
            {"hunter 4", "host=db password='hunter 4' dbname=ktr"},
            {"hunter5", "postgresql://ktr:hunter5@db.example/ktr?sslmode=require"},
            {"hunter6", "\"sslpassword\": \"hunter6\""},
            {"hunter7", "--forward-password hunter7"},
            {"p@ss:word", "mqtts://bob:p@ss:word@broker:8883/site"},
            {"hunter8", "Kennwort: hunter8"},
            {"abcdef123456789", "Authorization: Bearer abcdef123456789"},
            {"1701234567", "calls +491701234567 now"},
            {"170 123 45", "calls +49 170 123 45 67 now"},
            {"1234567", "calls 0170/1234567 now"},
            {"1702345678", "calls 00491702345678 now"},
            {"15112345678", "fail: pin **** 015112345678: expected \",\""},
            {"geheim456", "user=me pw=geheim456"},
        };
        for (const Planted &each : all) {
            QTest::addRow("%s", each.text) << QByteArray(each.text) << QByteArray(each.secret);
        }
    }
    void noSecretGoesIntoAReport()
    {
        QFETCH(const QByteArray, text);
        QFETCH(const QByteArray, secret);
        const QString shown = withoutSecrets("before\n" + QString::fromUtf8(text) + "\nbehind");
        QVERIFY2(!shown.contains(QLatin1String(secret)), qPrintable(shown));
        QVERIFY(shown.contains("****"));
        QVERIFY(shown.startsWith("before\n") && shown.endsWith("\nbehind"));
    }

    void whatHelpsStaysInAReport()
    {
        for (const char *text :
             {"2026-11-23 10:00:00.123 com ----> D,1,5,0.5,0", "Screen: 1920 x 1080, scale 1, 96 dpi",
              "Opinion = 1234", "Version: KTRconfig 9.8.07", "postgresql://ktr@db.example/ktr",
              "com ----> Z,1,3,15,1,0001010000,2,60"}) {
            QCOMPARE(withoutSecrets(QLatin1String(text)), QLatin1String(text));
        }
    }

    void aReportIsShownBeforeItIsSaved()
    {
        const QString log = m_folder->filePath("Log.txt");
        QVERIFY(replaceFile(log, "10:00:00 com ----> at+cpin=\"8642\"\n10:00:01 com <---- OK\n"));
        QVERIFY(SettingsStore().SaveSetting(settingsOwner, "Connection", "address", "10.0.0.7"));
        QVERIFY(SettingsStore().SaveSetting(settingsOwner, "OperationalMode", "record",
                                            "postgresql://ktr:tellnobody@db/ktr"));
        ReportSources sources;
        sources.version = "KTRconfig 1.2.03";
        sources.logFiles = {log, m_folder->filePath("missing.txt")};
        sources.facts = {"Record: postgresql://ktr:hideme@db/ktr", "Stations: 12"};
        sources.excerpts = {
            {"Told by the operational mode", "South needs its PUK 12340987\nNorth is silent"}};
        const QString saved = m_folder->filePath("report.txt");
        QString proposed;
        ReportWindow window(
            sources,
            [&](const QString &proposal, const QString &) {
                proposed = proposal;
                return saved;
            },
            nullptr);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        auto *text = window.findChild<QPlainTextEdit *>("Txt_report");
        window.findChild<QPlainTextEdit *>("Txt_report_happened")->setPlainText("It hangs. My PIN is 9753.");
        for (const char *part :
             {"KTRconfig 1.2.03", "com <---- OK", "Connection / address = 10.0.0.7", "It hangs",
              "missing.txt", "Stations: 12", "North is silent", "== Told by the operational mode =="}) {
            QVERIFY2(text->toPlainText().contains(QLatin1String(part)), part);
        }
        for (const char *secret : {"8642", "9753", "tellnobody", "hideme", "12340987"}) {
            QVERIFY2(!text->toPlainText().contains(QLatin1String(secret)), secret);
        }
        QVERIFY(!QFile::exists(saved));
        text->setPlainText(text->toPlainText().replace("10.0.0.7", "a station"));
        window.findChild<QPushButton *>("Cmd_report_save")->click();
        QCOMPARE(QString::fromUtf8(contentOf(saved)), text->toPlainText());
        const QFileInfo place(proposed); // a folder of the user's, and never the program's
        QVERIFY2(place.isAbsolute() && place.absoluteFilePath().startsWith(QDir::homePath()),
                 qPrintable(proposed));
        QVERIFY(place.absolutePath() != QCoreApplication::applicationDirPath());
    }

    void aReportHasWhatBothWindowsTold()
    {
        start({"-english"});
        m_window->findChild<QAction *>("mnu_betriebsmodus")->trigger();
        auto *mode = opened<Form_betriebsmodus>("Form_betriebsmodus");
        QVERIFY(mode != nullptr);
        mode->tell("South: at+cpin=\"5431\" from +491701234567");
        mode->tell("told twice");
        mode->findChild<QAction *>("mnu_help_report")->trigger();
        const auto *window = opened<ReportWindow>("Form_report");
        QVERIFY(window != nullptr);
        const QString text = window->findChild<QPlainTextEdit *>("Txt_report")->toPlainText();
        for (const char *part : {"told twice", "List of stations: ", "nodes.xml", "Record: ", "Stations: ",
                                 "Database drivers: ", "QSQLITE", "== Told by the main window =="}) {
            QVERIFY2(text.contains(QLatin1String(part)), part);
        }
        QVERIFY(!text.contains("5431") && !text.contains("1701234567"));
    }

private:
    void start(const QStringList &arguments)
    {
        m_window.reset();
        Environment environment = fixedEnvironment();
        environment.programFolder = m_folder->path();
        Services services{environment,
                          m_timers,
                          m_line,
                          m_network,
                          [] { return QStringList("/dev/ttyUSB0"); },
                          m_folder->path() + "/instance",
                          [] { return std::make_unique<RecordedLine>(); }};
        m_window = std::make_unique<FormMain>(services);
        m_window->start(arguments);
        QTRY_VERIFY(m_window->findChildren<Page *>().size() >= 9);
    }

    /// What has parts that cannot be broken and take more than an eighth of a small window.
    static QString widest(const ManualView &view)
    {
        constexpr qreal wide = 128;
        QString texts;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            if (block.layout()->minimumWidth() > wide) {
                texts += u"\n  %1: %2"_s.arg(block.layout()->minimumWidth()).arg(block.text().left(60));
            }
        }
        return texts;
    }

    /// The rows of the table in a section of the manual, without its head.
    static QStringList tableOf(const QString &language, const QString &anchor)
    {
        const ManualTexts &manual = ManualTexts::in(language);
        const ManualPart *part = manual.part(anchor);
        QStringList rows;
        if (part != nullptr) {
            const QString text = manual.markdown(part->chapter);
            const QString behind = text.mid(text.indexOf(u"{#%1}"_s.arg(anchor)));
            for (const QString &line : behind.mid(behind.indexOf(u"|---")).split(u'\n').mid(1)) {
                if (!line.startsWith(u'|')) {
                    break;
                }
                rows += line.simplified();
            }
        }
        return rows;
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    ManualTimers m_timers;
    SilentLine m_line;
    SilentLine m_network;
    std::unique_ptr<FormMain> m_window;
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
