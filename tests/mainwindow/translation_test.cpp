// The program in German: with the German translation loaded (as the program loads it for
// LANG=de_DE.UTF-8) the windows, menus and messages speak German; without it every text is
// the English one, unchanged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "alarm/alarm_frm.h"
#include "alarm/alarm_msg_frm.h"
#include "core/settings_file.h"
#include "forms/translate.h"
#include "mainwindow/application.h"
#include "mainwindow/menu_frm.h"
#include "platform/translations.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "timesync/status_texts.h"
#include "timesync/system_time.h"
#include "timesync/time_path.h"
#include "timesync/update_signature.h"
#include "zones/dst_watch.h"

namespace zarv {
namespace {

const QString kTranslations = QStringLiteral(ZARV_PROGRAM_DIR "/translations");

class TranslationTest : public ::testing::Test {
protected:
    void start() {
        AppSettings stored;
        stored.hasRunBefore = kTrue;
        ASSERT_TRUE(saveSettingsFile(folder.file("zarv.ini"), stored));
        app = std::make_unique<Application>(folder.path() + "/", platform);
        app->start();
    }
    void TearDown() override {
        MenuFrm::unload();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T = QWidget>
    static T* child(QWidget* w, const char* name) {
        return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    static QWidget* topLevel(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name))
                return w;
        return nullptr;
    }
    // What a user reads in the program's main windows.
    QStringList texts() {
        QStringList t;
        AlarmService& alarm = app->alarm();
        alarm.open();
        AlarmFrm* a = alarm.alarmWindow();
        t << a->windowTitle() << child<QGroupBox>(a, "Frame1")->title()
          << child<QPushButton>(a, "Command1")->text() << child<QPushButton>(a, "Command2")->text()
          << child<QRadioButton>(a, "soundOff")->text() << child<QLabel>(a, "Label3")->text()
          << child<QWidget>(a, "HrTxt")->toolTip();
        alarm.fire();
        AlarmMsgFrm* reminder = alarm.messageWindow();
        t << reminder->windowTitle() << child<QPushButton>(reminder, "TenMinBtn")->text();
        alarm.stopAlarm();

        MenuFrm* menu = MenuFrm::open(app->context(), platform, app->window());
        for (const char* item : {"CalOrUTCItem", "AlarmItem", "PrefsItem", "HelpItem", "ExitItem"})
            t << child<QLabel>(menu, item)->text();
        MenuFrm::unload();

        app->context().showHelp("Alarm Clock");
        QWidget* help = topLevel("CXHlpFrm");
        t << help->windowTitle() << child<QPushButton>(help, "TopicsCmd")->text()
          << child<QPushButton>(help, "HlpBackCmd")->text();
        help->hide();
        return t;
    }

    TempFolder folder;
    FakePlatform fake;
    Platform platform = fake.platform();
    std::unique_ptr<Application> app;
};

TEST_F(TranslationTest, WithTheGermanTranslationTheWindowsSpeakGerman) {
    Translations german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), kTranslations));
    start();
    EXPECT_EQ(texts(), (QStringList{"ZARV - Weckereinstellungen",
                                    "Weckzeit",
                                    "&Stellen",
                                    "Wecker &abbrechen",
                                    "Ohne Ton",
                                    "Wecker stellen auf",
                                    "Stunden ab jetzt eingeben (max. 99)",
                                    "ZARV-Erinnerung",
                                    "&5 Minuten später",
                                    " Kalender",
                                    " Weckereinstellungen",
                                    " Voreinstellungen",
                                    " Hilfe",
                                    " ZARV beenden",
                                    "ZARV-Hilfe",
                                    "&Themen",
                                    "<  &Zurück"}));
    // A message box of the alarm window, in German too.
    app->alarm().open();
    QTest::mouseClick(child(app->alarm().alarmWindow(), "Command2"), Qt::LeftButton);
    ASSERT_FALSE(fake.messages.shown.empty());
    EXPECT_EQ(fake.messages.shown.back().text,
              "Sie haben den Wecker abgebrochen. Er wird nicht klingeln.");
}

TEST_F(TranslationTest, WithoutATranslationEveryTextIsTheEnglishOne) {
    // A language the program has no translation for loads nothing.
    Translations none;
    EXPECT_FALSE(none.load(QLocale(QLocale::Swahili, QLocale::Kenya), kTranslations));
    start();
    EXPECT_EQ(texts(), (QStringList{"ZARV - Alarm Settings",
                                    "Alarm Time",
                                    "&Set",
                                    "&Cancel Alarm",
                                    "No Sound",
                                    "Set the alarm for",
                                    "enter hours from now (max. 99)",
                                    "ZARV Reminder",
                                    "&5 Minutes More",
                                    " Calendar",
                                    " Alarm Settings",
                                    " Set Preferences",
                                    " Get Help",
                                    " Exit ZARV",
                                    "ZARV Help",
                                    "&Topics",
                                    "<  &Back"}));
}

// Status lines the internet functions compose in English, as the logic composes them, and
// what a German user reads.
struct ComposedLine {
    std::string english;
    QString german;
};
std::vector<ComposedLine> composedLines() {
    ClockHealth synchronised;
    synchronised.networkTime = ClockHealth::NetworkTime::On;
    synchronised.kernelRead = true;
    synchronised.kernelSynchronised = true;
    synchronised.estimatedErrorUs = 1500;
    const OffsetWords ahead = offsetWords(-42'000'000, true, false, "ntp.example.org");
    const OffsetWords behind = offsetWords(3'000'000'000, false, true, "time.example.org");
    const OffsetWords right = offsetWords(100, true, false, "ntp.example.org");
    return {
        {fillIn(kServerLine, {"2"}), "ZARV-Server 2"},
        {fillIn(kRetrievedDstInfo, {"09:05:07"}), "Sommerzeit-Info geholt um 09:05:07 (lokal)"},
        {fillIn(kDiskError, {"ct.pic"}), "Schreibfehler: ct.pic nicht gespeichert."},
        {fillIn(kTimeSourceLine, {"3"}), "Zeitquelle ATS73"},
        {ahead.first, "Ihre Uhr geht 0.042 s vor"},
        {fillIn(kFullStop, {ahead.second}), "gegen\u00fcber ntp.example.org."},
        {ahead.line(), "Ihre Uhr geht 0.042 s vor gegen\u00fcber ntp.example.org"},
        {behind.line(), "Ihre Uhr ging etwa 3 s nach gegen\u00fcber time.example.org"},
        {right.line(), "Ihre Uhr geht auf die ms genau laut ntp.example.org"},
        {fillIn(kNotSetBecause, {behind.line(), "no permission"}),
         "Ihre Uhr ging etwa 3 s nach gegen\u00fcber time.example.org (nicht gestellt: keine "
         "Berechtigung)"},
        {fillIn(kWhereWhy, {"time.example.org", "no permission"}),
         "time.example.org: keine Berechtigung"},
        {healthLine(synchronised), "Mit Netzwerkzeit abgeglichen, Fehler \u00b1" +
                                       QString::fromStdString(healthLine(synchronised))
                                           .section(QStringLiteral("\u00b1"), 1)},
        {"PLEASE WAIT", "BITTE WARTEN"},
        // A line that is no text of the program (a server's words) stays as it came.
        {"Connection refused: 3 s", "Connection refused: 3 s"},
    };
}

TEST_F(TranslationTest, StatusLinesComposedInTheLogicSpeakGerman) {
    Translations german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), kTranslations));
    for (const ComposedLine& line : composedLines())
        EXPECT_EQ(forms::trComposed(line.english, kComposedStatusTexts), line.german)
            << line.english;
}

TEST_F(TranslationTest, WithoutATranslationStatusLinesStayAsComposed) {
    for (const ComposedLine& line : composedLines())
        EXPECT_EQ(forms::trComposed(line.english, kComposedStatusTexts),
                  QString::fromStdString(line.english));
}

TEST_F(TranslationTest, ClockWarningsSpeakGerman) {
    Translations german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), kTranslations));
    const struct {
        std::string english;
        QString german;
    } rows[] = {
        {fillIn(kPlaceOffer, {"TOKYO", gmtText(540), gmtText(600), "+1"}),
         "TOKYO ist jetzt auf GMT+9. Richtigstellen stellt GMT+10 mit Sommerzeit +1 ein."},
        {fillIn(kPlaceAndGmtOffer, {"NEW YORK", gmtText(-240), gmtText(-300), "+1"}),
         "NEW YORK ist jetzt auf GMT-4; die GMT/UTC-Uhr geht falsch. Richtigstellen berichtigt "
         "sie und stellt GMT-5 mit Sommerzeit +1 ein."},
        {fillIn(kGmtOnlyOffer, {"PARIS", gmtText(120)}),
         "PARIS ist jetzt auf GMT+2; die GMT/UTC-Uhr geht falsch. Richtigstellen berichtigt sie."},
        {fillIn(kWatchNoZone, {"Asia/Tokyo"}),
         "nicht \u00fcberwacht: diesem Computer fehlt Asia/Tokyo"},
        {fillIn(kWatchFollows, {"Europe/Paris"}), "folgt Europe/Paris"},
        {kWatchNoPlace, "nicht \u00fcberwacht: ZARV kennt keinen Ort dieses Namens"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(forms::trComposed(row.english, kClockWarningTexts), row.german) << row.english;
}

// What the update server sent instead of a file, and the messages of a download, said in
// German whole, the file's name and the refusal put into their places.
TEST_F(TranslationTest, RefusalsAndDownloadMessagesSpeakGerman) {
    const std::string webPage = refusalSentence(UpdateFile::ProgramFile, BodyLooks::WebPage);
    const struct {
        std::string english;
        QString german;
    } rows[] = {
        {refusalSentence(UpdateFile::DstText, BodyLooks::WebPage),
         "Der Server schickte eine Webseite, nicht die Sommerzeitdatei: Stehen Sie vor einer "
         "Anmeldeseite?"},
        {refusalSentence(UpdateFile::NewsBody, BodyLooks::Text),
         "Der Server schickte einen Text, aber nicht den Newsletter."},
        {signatureRefusal(SignatureCheck::OtherKey, updateFileName(UpdateFile::Picture)),
         "Der Server schickte das Newsletter-Bild mit einem anderen Schl\u00fcssel signiert als "
         "dem des Herstellers."},
        {fillIn(kDownloadFailedBecause, {webPage}),
         "Leider konnte die Datei nicht geladen werden. Der Server schickte eine Webseite, nicht "
         "die Programmdatei: Stehen Sie vor einer Anmeldeseite?"},
        {std::string(kInstExeArrived) + "\n\n" + kUnverifiedNotice,
         "Ihre neue Datei 'inst.exe' ist angekommen.\n\nUpdate-Dateien k\u00f6nnen nicht "
         "gepr\u00fcft werden: Es ist kein Schl\u00fcssel des Herstellers eingestellt."},
    };
    {
        Translations german;
        ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), kTranslations));
        for (const auto& row : rows)
            EXPECT_EQ(forms::trParagraphs(row.english, kComposedStatusTexts), row.german)
                << row.english;
    }
    // Without the translation, each is as the logic composed it.
    for (const auto& row : rows)
        EXPECT_EQ(forms::trParagraphs(row.english, kComposedStatusTexts),
                  QString::fromStdString(row.english));
}

TEST_F(TranslationTest, EveryGermanTextIsThere) {
    // The German file translates every text of the program but names and markers.
    QFile ts(QStringLiteral(ZARV_SOURCE_DIR "/translations/zarv_de.ts"));
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString content = QString::fromUtf8(ts.readAll());
    EXPECT_LE(content.count(QStringLiteral("type=\"unfinished\"")), 5);
    EXPECT_EQ(content.count(QStringLiteral("type=\"vanished\"")), 0);
    EXPECT_EQ(content.count(QStringLiteral("type=\"obsolete\"")), 0);
}

}  // namespace
}  // namespace zarv
