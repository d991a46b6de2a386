// The newsletter window "ZARV TIMES Newsletter": the heading, the body and the picture the
// update retrieval fetched, under a masthead with today's date; printing, help, a mail
// to the maker and, when the newsletter offers one, the Download button.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/app_context.h"
#include "platform/qt_internet_transfer.h"
#include "ports/platform.h"
#include "timesync/internet_services.h"
#include "timesync/newsletter.h"

class QLabel;
class QPushButton;

namespace zarv {

namespace forms {
class ClickLabel;
class PictureControl;
}  // namespace forms

class CTimesFrm : public QWidget {
public:
    static constexpr int kWidthTwips = 4500;
    static constexpr int kHeightTwips = 5475;

    // What the window reaches of the alarm.
    struct Hooks {
        std::function<bool()> alarmPending;  // the alarm window's timer runs
        std::function<void()> cancelAlarm;   // stops it
    };

    // Fills the window (loading it first if needed) and shows it.
    static CTimesFrm* open(AppContext& context, Platform& platform, const Newsletter& news,
                           Hooks hooks);
    static CTimesFrm* instance();

    NewsletterRules& rules() { return *rules_; }
    QtInternetTransfer& transfer() { return transfer_; }
    // The masthead's date line: full weekday, two-digit day, short month, year.
    static QString dateLine(const QDate& date, const QLocale& locale);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTimesFrm(AppContext& context, Platform& platform, Hooks hooks);
    void buildControls();
    NewsletterHooks newsletterHooks();
    void fill(const Newsletter& news);
    void refresh();  // shows the download state
    void printWindow();
    void downloadClicked();

    AppContext& context_;
    Platform& platform_;
    Hooks hooks_;
    QtInternetTransfer transfer_;
    std::unique_ptr<NewsletterRules> rules_;

    QLabel* dateLbl_ = nullptr;
    QLabel* headLbl_ = nullptr;
    QLabel* paragLbl_ = nullptr;
    QLabel* waitLbl_ = nullptr;
    QPushButton* dldBtn_ = nullptr;
    forms::PictureControl* image1_ = nullptr;
};

}  // namespace zarv
