// The texts of the help topics. Names of windows, buttons and menu items are quoted in
// single quotes exactly as the program shows them; messages in double quotes.
#include "help/help_catalogue.h"

#include "core/version.h"

namespace zarv::help {

// The entries refer to each other by key text alone, and nothing checks the links when the program
// is built. When renaming a key, change each aliasOf and seeAlso that names it, and the mentions
// in single quotes inside the texts. An alias has empty paragraph and see-also lists, because
// topicText reads those of its target. Inside a paragraph list the compiler joins neighbouring
// literals, so the comma is what ends a paragraph: without it two paragraphs run together with no
// separator. Each continued line therefore needs its own blank at the join.
const std::vector<Topic>& catalogue() {
    static const std::vector<Topic> topics = {
        {"Adjusting the System Clock",
         nullptr,
         true,
         {
             "Every clock in ZARV is worked out from your computer's own clock, the system "
             "clock. If the system clock is wrong, all the clocks are wrong by the same "
             "amount, so it is worth keeping it right.",
             "There are three ways to adjust it: with the date and time settings of your "
             "operating system, by entering the time by hand in ZARV, or with ZARV's AutoSet "
             "function, which reads the correct time from the internet.",
             "To enter the time by hand, double-click the local clock (clock 1, on the far "
             "left), or right-click it and choose 'Set Time / Get Updates'. The 'Set Local "
             "System Time' window opens with the current time running in its black box.",
             "Click the time box: it stops running and you can type. Enter a time a little "
             "ahead of the correct time, in 24-hour form, for example 14:30:00 "
             "(hours:minutes:seconds) or 14:30. Watch an accurate clock and press 'Keep This "
             "Setting' at the moment it reaches the time you typed. The computer's clock is "
             "set and the window closes. The date is not changed.",
             "If ZARV cannot read what you typed, it says \"There is a problem with the way "
             "you have entered the new time.\" and changes nothing. Correct the entry and try "
             "again.",
             "On Linux, changing the system clock needs the right to set the system time. On "
             "most desktops ZARV asks the system's time service, and the desktop asks for an "
             "administrator's password before the clock is set. Where the computer has no "
             "such service, ZARV sets the clock itself, which works only when ZARV runs as "
             "the administrator (root) or the zarv program file holds the CAP_SYS_TIME "
             "capability (for example after running sudo setcap cap_sys_time+ep zarv in the "
             "ZARV program folder). Without the right ZARV says \"Check that you have "
             "permission to set your system time.\" and the clock stays as it was.",
             "If your computer keeps its clock right by itself with network time (NTP), the "
             "time service will not set it by hand, and ZARV says so. Turn network time off "
             "first in your system's date and time settings (for example with timedatectl "
             "set-ntp false), or leave the clock to network time, which is usually right.",
             "The box to the right of the time holds the caption of the local clock. What you "
             "type there (up to 12 characters) appears under clock 1 at once.",
         },
         {"AutoSet and Updates"}},

        {"Alarm Clock",
         nullptr,
         true,
         {
             "ZARV has a reminder alarm. It can be set for up to 99 hours and 59 minutes "
             "ahead, and when the time comes it shows your message in a flashing reminder "
             "window, with a sound if you want one.",
             "Open the alarm window by choosing 'Alarm Settings' on the pop-up menu of any "
             "clock (right-click the clock), by choosing 'ZARV Alarm' on the tray menu, with "
             "the small alarm button in the strip at the right of the clock window, or by "
             "double-clicking the caption of clock 5 or clock 7.",
             "There are two ways to set the alarm. To be reminded after a length of time, "
             "choose the first line, 'Set the alarm for ... hour(s) and ... minutes from "
             "now.', and enter the hours (0 to 99) and the minutes (0 to 59). To be reminded "
             "at a time of day, choose the second line and enter the local time in 24-hour "
             "form, for example 17:30 for half past five in the afternoon. A time that has "
             "already passed today means that time tomorrow.",
             "Type your message (up to 70 characters) in the 'Message' box, choose 'Audible "
             "Alarm' or 'No Sound', and press 'Set'. The alarm window disappears, and the "
             "title of the clock window reads \"ZARV 2000 (alarm set)\" until the alarm is "
             "over.",
             "To cancel the alarm, open the alarm window again and press 'Cancel Alarm'.",
             "When the alarm goes off, the 'ZARV Reminder' window appears in front of all "
             "other windows and flashes; with sound on, it beeps and plays its sound every "
             "second. Press 'Stop Alarm' to end it, or '5 Minutes More' to be reminded again "
             "in five minutes, as often as you like. Double-clicking the message ends the "
             "alarm and opens the alarm window so that you can set a new one.",
             "The alarm sound is the file alarm.wav in the ZARV program folder (the folder "
             "that holds the zarv program). You can replace it with a WAV sound of your own.",
             "A set alarm is protected from accidental cancellation: if you close the alarm "
             "window while an alarm is set, ZARV asks whether you want to cancel it, and if "
             "you exit ZARV it warns you that the alarm will not occur. An alarm does not "
             "outlast the program, so keep ZARV running until it has gone off.",
         },
         {}},

        {"Auto Scheduling",
         nullptr,
         true,
         {
             "ZARV can correct your computer's clock by itself once a day, at a time you "
             "choose, without you having to do anything. This daily AutoSet is set up in the "
             "'Auto Scheduler' part of the preferences window (right-click any clock and "
             "choose 'Set Preferences').",
             "Tick the 'daily' box and enter the time in the 'Auto-correct at' box in 24-hour "
             "form, for example 05:45. Tick 'Get ZARV TIMES automatically also' if you want "
             "the newsletter and the updates fetched straight afterwards. The settings take "
             "effect when you close the preferences window; a time that is not in the form "
             "HH:MM is refused with a message.",
             "At the chosen minute ZARV opens its system time window and runs AutoSet. If the "
             "first attempt fails, it tries another time source at once. When it also fetches "
             "the newsletter and the updates, that window is titled 'ZARV Updates'.",
             "Afterwards ZARV leaves a yellow note on the screen that says when it adjusted "
             "the system time, or that it did not get to check the time. To remove the note, "
             "drag its message onto the waste bin that appears and let go.",
             "The computer must be switched on, online and running ZARV at the chosen time; "
             "a correction that was missed is not made up later. Setting the clock also needs "
             "the right to set the system time (see 'Adjusting the System Clock'). The "
             "scheduler is best used with a permanent internet connection.",
         },
         {"AutoSet and Updates", "Setting ZARV Preferences", "Internet Connection",
          "ZARV TIMES Newsletter"}},

        {"AutoSet and Updates",
         nullptr,
         true,
         {
             "AutoSet sets your computer's clock from the internet. It asks one of a number "
             "of public time servers for the current time, converts that to your local time "
             "and sets the system clock. After a successful setting it also fetches a short "
             "newsflash from the ZARV server.",
             "To use it, open the 'Set Local System Time' window by double-clicking the local "
             "clock (clock 1), or right-click that clock and choose 'Set Time / Get Updates'. "
             "Press 'AutoSet and Updates' and wait: the list shows what is happening, and when "
             "the time has been set it shows your old time and the new one. This can take up "
             "to half a minute.",
             "If the list says \"Trying again...\" or reports that a time source failed, wait "
             "about ten seconds and press 'Retry'. Each retry moves on to another time source. "
             "If the connection keeps failing, ZARV suggests changing the 'Internet "
             "Connection' settings in the preferences.",
             "Newsflashes appear in the area under the list, once each time you open the "
             "window. If a newsflash offers a new program file, the 'Retry' button becomes "
             "'FETCH': press it to download the file into the ZARV program folder. ZARV never "
             "starts a downloaded file itself; its messages tell you what to do with it.",
             "AutoSet works out your local time from the settings of the GMT/UTC clock, so "
             "your local time zone and its daylight saving offset must be right (see "
             "'Setting Your Own Time Zone'). If they are wrong, your clock is set wrong, "
             "usually by exactly one hour.",
             "Some time sources also give the date. When they do, ZARV corrects the date as "
             "well and the list says \"Date confirmed\".",
             "Like setting the time by hand, AutoSet needs the right to set the system time "
             "(see 'Adjusting the System Clock').",
             "For the newsletter and the DST information file, double-click the ZARV logo at "
             "the bottom of the same window: the first double-click gets the retrieval ready "
             "and offers a 'DST Update' box, and a second double-click fetches the updates "
             "(see 'ZARV TIMES Newsletter').",
         },
         {"Internet Connection"}},

        {"Calendar Features",
         nullptr,
         true,
         {
             "ZARV can show a small calendar page in place of the GMT/UTC clock, with the day "
             "of the month, the weekday, the month and the year. This is useful where your "
             "local time is the same as GMT for part of the year, as in the United Kingdom in "
             "winter, when the GMT/UTC clock only repeats clock 1.",
             "To show the calendar, right-click the GMT/UTC clock and choose 'Calendar', the "
             "first item of the pop-up menu, or double-click the GMT/UTC column where the hint "
             "reads 'double-click for calendar' (a double-click on the clock face itself opens "
             "the local time zone settings instead). To bring the clock back, double-click the "
             "calendar, or right-click it and choose 'GMT/UTC Clock'. ZARV remembers your "
             "choice for the next start.",
             "While the calendar is shown, the window shows one clock fewer; the GMT/UTC "
             "clock keeps running underneath and comes back unchanged.",
             "Dates pop up where you rest the pointer: on clock 1 and its weekday indicator "
             "for today's date, and on the calendar's day, month and year for the date "
             "written in other ways.",
             "The calendar always shows your computer's own date and turns over at midnight. "
             "It cannot be used to change the date: if the date is wrong, correct it in the "
             "date and time settings of your system. (AutoSet also corrects it when its time "
             "source gives the date.)",
         },
         {}},

        {"Changing the Clock Window",
         nullptr,
         true,
         {
             "You can choose what the clock window shows: the analogue faces, the digital "
             "times, the weekday indicators or any mix of them, and five or seven clocks.",
             "The small arrows on the left edge of the window hide and show rows. The grey "
             "arrow at the top hides the analogue faces; the green arrows hide or show the "
             "digital times, and bring the faces back after they were hidden; the red arrows "
             "hide or show the weekday indicators. Rest the pointer on an arrow to see what it "
             "does. Hiding a row makes the window shorter, showing it makes it taller.",
             "The window shows seven clocks, or only clocks 1 to 5 when it is narrow. Switch "
             "with the small button in the strip at the right of the window, whose hint reads "
             "'More Clocks' or 'Fewer Clocks', or with the 'More Clocks' or 'Fewer Clocks' item "
             "of the pop-up menu. When the calendar takes the place of the GMT/UTC clock, the "
             "window shows one clock fewer.",
             "When you exit, ZARV remembers the position and size of the window and whether "
             "the faces are shown, and opens the same way next time. Move the window by "
             "dragging its title bar.",
             "The look of the window (a black or a standard background, the style of the clock "
             "faces, the colours of the digital times and weekday indicators) is set in the "
             "preferences window: right-click any clock and choose 'Set Preferences'.",
         },
         {"Clock Display Options", "Calendar Features"}},

        {"Clock Captions",
         nullptr,
         true,
         {
             "Each clock has a short caption under its face, usually the name of a place in "
             "its time zone, so that you can tell the clocks apart.",
             "To change the caption of one of clocks 3 to 7, double-click its face, or "
             "right-click it and choose 'Settings for Clock 3' (and so on). In the settings "
             "window, type the caption in the 'Clock Caption' box (up to 15 characters) or "
             "click a place in the list 'Some Places in This Zone', then press 'Apply'. A "
             "click on the map also puts the first place of that zone in the caption box, "
             "where you can change it.",
             "The caption of the local clock (clock 1) is changed in the 'Set Local System "
             "Time' window: double-click the local clock, or right-click it and choose 'Set "
             "Time / Get Updates', and type the caption (up to 12 characters) in the box to "
             "the right of the time. The new caption appears at once; there is nothing to "
             "apply.",
             "The GMT/UTC clock always carries the caption 'GMT / UTC'. If you leave clock 3 "
             "without a caption, ZARV gives it the caption 'WELCOME'.",
         },
         {}},

        {"Clock Display Options",
         nullptr,
         true,
         {
             "The look of the clocks is set in the preferences window: right-click any clock, "
             "choose 'Set Preferences' and press 'Clocks' in the 'Display' part. The window "
             "then shows samples of the clock faces and of the colours; press 'Cancel' to put "
             "the samples away again.",
             "Click one of the four sample faces to choose its dial and hand colours. Further "
             "styles, numbered 5 to 10, are in the small numbered list marked 'more': use its "
             "up and down buttons to find a number, then click the number.",
             "Styles 5 to 10 use a dial picture of your own: a picture file named ccf.cf in "
             "the ZARV program folder (the folder that holds the zarv program), the size of "
             "a clock face, 61 by 59 pixels. Without that file these styles show the standard "
             "white dial with their "
             "own hand colours.",
             "Below the faces, click a time sample ('06:00', top row) to choose the colour of "
             "the digital times, or a weekday sample ('Sun', bottom row) to choose the colour "
             "of the weekday indicators.",
             "'Black' and 'System style' choose the background of the clock window: black, or "
             "the standard colour of your desktop.",
             "A face or colour choice is saved at once, the background when you close the "
             "preferences window. It can take up to a minute before every clock shows a new "
             "style. Some accessories take their look from ZARV when they start, so restart "
             "them to see the change.",
             "The second hand is drawn so that it shows up on any dial, so its colour on the "
             "screen depends on the dial beneath it: on a white dial a white second hand shows "
             "as black.",
         },
         {"Setting ZARV Preferences", "Taskbar Options", "Changing the Clock Window"}},

        {"Contact Information",
         nullptr,
         true,
         {
             "Updates, answers to frequently asked questions and news about ZARV 2000 and its "
             "accessories are on the ZARV web site.",
             "Click a link below to open a page in your default web browser: 'ZARV WEB SITE' "
             "for the home page, 'ZARV FAQ PAGE' for frequently asked questions.",
         },
         {}},

        {"Daylight Map",
         nullptr,
         true,
         {
             "The daylight map shows at a glance where on Earth it is day and where it is "
             "night at this moment. The dark band is the night; its speckled edges are dawn "
             "and dusk.",
             "Open it by choosing 'Daylight Map' on the pop-up menu of any clock, or 'ZARV "
             "Daylight Map' on the tray menu. It can also open every time ZARV starts (see "
             "'Startup Options').",
             "ZARV works out where the sun stands every few seconds and draws the night where "
             "the sun is below the horizon, so its shape follows the season (the midnight sun "
             "and the polar night included) and light and darkness advance westward, as the "
             "arrows '<<<<' at the bottom right remind you. Click the map to bring it up to "
             "date at once.",
             "To change the background (sea) colour, right-click the map or double-click the "
             "arrows, and click one of the colours in the small 'select background' palette. "
             "Click the grey part of the palette to close it without a change. ZARV remembers "
             "the colour and the position of the window.",
             "The map takes the time from the computer's own clock, in UTC, so the time zones "
             "set for the clocks do not move it; it is right as long as the computer's clock "
             "is.",
         },
         {"Daylight Saving Time (DST)"}},

        {"Daylight Saving Time (DST)",
         nullptr,
         true,
         {
             "Daylight saving time (DST), also called summer time, is the practice of putting "
             "the clocks forward, usually by one hour, for the summer months and back again in "
             "the autumn.",
             "Not every place uses it, and those that do change on different dates: most of "
             "Europe on the last Sundays of March and October, North America on other dates, "
             "and places in the southern hemisphere in the opposite season, since their summer "
             "falls in the northern winter. Governments also change the rules from time to "
             "time.",
             "ZARV does not change the DST settings by itself. Each clock has a 'Summer DST "
             "Hour Offset' box in its settings window: click it to switch between 0 and +1, "
             "then press 'Apply'. Set it to +1 while the place is on summer time, and back to "
             "0 when summer time ends there.",
             "This applies to your own time zone too: your local DST offset is set in the "
             "settings of the GMT/UTC clock. If it is wrong, the GMT/UTC clock and every world "
             "clock are an hour wrong, and AutoSet sets your computer's clock an hour wrong.",
             "The DST Info File, opened with the 'DST Info' button of the clock settings "
             "window, lists the time zones and daylight saving rules of many places and helps "
             "you keep the clocks right. The ZARV TIMES newsletter reports changes, and comes "
             "more often around the dates when the clocks change.",
         },
         {"Setting the Clocks", "Setting Your Own Time Zone", "DST Info File",
          "ZARV TIMES Newsletter"}},

        {"Display Problems",
         nullptr,
         true,
         {
             "On some computers the analogue clocks show only their hands, without the dial. "
             "This is usually caused by a faulty or out-of-date graphics driver, not by ZARV.",
             "Try updating the graphics driver, from your Linux distribution or from the maker "
             "of your graphics card. If that does not help, reduce the graphics hardware "
             "acceleration or turn off the desktop effects (compositing) in the display "
             "settings of your desktop, then start ZARV again.",
             "If the faces look wrong only with styles 5 to 10, check the dial picture ccf.cf "
             "in the ZARV program folder (see 'Clock Display Options').",
         },
         {}},

        {"DST Info File",
         nullptr,
         true,
         {
             "The DST Info File is a list of places with their time zone and their daylight "
             "saving rules, for example \"Tokyo, Japan = GMT+9\" followed by \"No DST\". It "
             "helps you set the clocks right.",
             "Open it with the 'DST Info' button of the clock settings window (double-click "
             "any clock face to open that window), or by double-clicking one of the headings "
             "of that window.",
             "To find a place, type part of its name (at least two letters) in the blue box at "
             "the top and click the search button beside it, or press Enter. The first match "
             "is highlighted; press Enter again for the next one. You can also scroll through "
             "the whole list.",
             "When you have found what you need, click the window's X button (top right "
             "corner) to go back to the clock settings.",
             "The file, dst.txt, is kept in the ZARV program folder. It is refreshed with the "
             "ZARV TIMES newsletter: in the 'Set Local System Time' window, double-click the "
             "ZARV logo at the bottom; the first double-click offers a 'DST Update' box; tick "
             "it and double-click the logo again. Until a full file has been fetched, ZARV "
             "shows a short extract.",
             "Time-zone rules change often, and the information in the file may not always be "
             "fully correct or up to date. Where it matters, check with an official source.",
         },
         {"Daylight Saving Time (DST)", "Internet Connection", "Contact Information",
          "AutoSet and Updates"}},

        {"Floating/Releasing ZARV",
         nullptr,
         true,
         {
             "The clock window can float above all other windows, so that the clocks stay in "
             "sight while you work.",
             "To float it, click the small button on the left edge of the window, just above "
             "the green arrow (its hint reads 'Click to float ZARV on top'), or double-click "
             "the caption of the local clock.",
             "To release it, so that other windows can cover it again, double-click the same "
             "button, double-click the local clock's caption again, or open any pop-up menu "
             "(right-click a clock). ZARV also releases it when it opens a window that would "
             "otherwise be hidden behind the clocks, such as the preferences or the alarm "
             "window.",
             "ZARV always starts released.",
         },
         {}},

        {"Internet Connection",
         nullptr,
         true,
         {
             "AutoSet, the newsflashes, the newsletter and the updates all use your internet "
             "connection. Choose how ZARV connects in the 'Internet Connection' part of the "
             "preferences window (right-click any clock and choose 'Set Preferences').",
             "'System' uses the internet settings of your computer, and 'Direct' connects "
             "straight to the internet. One of these two suits almost every connection. If "
             "AutoSet cannot connect with one, choose the other and try again; if neither "
             "works, restart the computer and try once more.",
             "'Proxy' sends every request through a proxy server, whose name you then enter "
             "in the box that appears (up to 30 characters). This is not normally "
             "recommended: use it only if the administrator of your network says you must.",
             "If AutoSet keeps failing, ZARV opens the preferences window and suggests "
             "changing these settings. A new setting applies the next time you open the 'Set "
             "Local System Time' window.",
             "The servers ZARV asks are built in. To use others, for example a web server on "
             "your own network, put a plain text file named servers.txt in the ZARV program "
             "folder, with one line per server in the form name = address. The names are "
             "source4, source5, source8, source18, source23, source24, source25, source28, "
             "source30, source31, source32, source33 and source34 for the thirteen time "
             "sources, and update1 and update2 for the main and the alternate update server "
             "(the newsflashes, the newsletter, the DST file and new program files).",
             "A time source's address is a host name, whose page /cgi-bin/date ZARV asks, or "
             "the whole address of a page that answers with one line such as \"Mon Dec 14 "
             "15:24:42 UTC 2026\". Written as date-header followed by the address of any web "
             "page, as in source4 = date-header https://www.example.org/, ZARV takes the time "
             "from the clock of that web server instead. Addresses without http:// or https:// "
             "are asked over http://. Lines beginning with # are comments, and a line ZARV "
             "cannot read is skipped, leaving the built-in server in place. Changes apply the "
             "next time you open the 'Set Local System Time' window.",
             "Written as ntp followed by a host name, as in source4 = ntp pool.ntp.org, the "
             "source is a time server that ZARV asks directly (SNTP over UDP, port 123, or "
             "another port written as host:port). Its answer gives the time to the "
             "millisecond, with the time the question spent on the way taken out.",
             "When servers.txt names no time source, ZARV asks the time servers this "
             "computer already uses: those of systemd-timesyncd, else the server and pool "
             "lines of chrony's or ntpd's configuration. Only where none is found does ZARV "
             "keep its built-in sources, and the AutoSet status then says to name one in "
             "servers.txt.",
             "Where the computer keeps its own clock by network time and says it is "
             "synchronised, AutoSet only measures: it shows how far your clock is from the "
             "time source (for example \"Your clock is 0.042 s ahead of pool.ntp.org\") and "
             "leaves the clock alone. Only when the clock is more than a second out does the "
             "status suggest turning network time off to set it here. The line at the foot "
             "of the 'Set Local System Time' window shows whether the clock is synchronised "
             "by network time, the error the system estimates, and the last measured offset.",
         },
         {"Setting ZARV Preferences"}},

        {"Keeping ZARV On Top", "Floating/Releasing ZARV", true, {}, {}},

        {"Minimizing the Clock Window",
         nullptr,
         true,
         {
             "To put the clock window out of the way, minimise it: choose 'Minimize to "
             "Taskbar' on the pop-up menu of any clock, or click the small blue down-arrow "
             "button in the strip at the right-hand edge of the clock window.",
             "While it is minimised, ZARV keeps running: the clocks, the alarm and the daily "
             "auto-correction carry on, and the taskbar button shows the time, either your "
             "local time and date or the time of clock 3.",
             "To bring the window back, click its taskbar button. If you chose the system tray "
             "instead of the taskbar, double-click the ZARV icon in the tray, or right-click "
             "it and choose 'Restore ZARV'.",
             "ZARV can also start minimised: choose 'Taskbar' under 'Startup Options' in the "
             "preferences.",
         },
         {"Taskbar Options"}},

        {"Overview of ZARV 2000",
         nullptr,
         true,
         {
             "Welcome to ZARV 2000, version " ZARV_VERSION_TEXT ", the world time zone clocks.",
             "The clock window shows seven clocks side by side. Clock 1 shows your local "
             "time, clock 2 shows GMT/UTC (Greenwich Mean Time, or Coordinated Universal "
             "Time), and clocks 3 to 7 can each show the time of any time zone in the world. "
             "Every clock has an analogue face, a digital time, a weekday indicator and a "
             "caption.",
             "Start by telling ZARV your own time zone, so that the GMT/UTC clock is right: "
             "double-click the GMT/UTC clock (see 'Setting Your Own Time Zone'). At first "
             "clocks 3 to 7 spell out a welcome; double-click any of them to point it at a "
             "place of your choice (see 'Time Zone Settings').",
             "With an internet connection ZARV does more: AutoSet reads the exact time from "
             "the internet and sets your computer's clock, when you ask or automatically every "
             "day; newsflashes and the ZARV TIMES newsletter bring news of time-zone changes; "
             "and the daylight saving information file can be updated.",
             "ZARV also has a reminder alarm with a snooze, a daylight map that shows where on "
             "Earth it is day or night, a calendar, and room for plug-in accessories.",
             "Right-click any clock for the pop-up menu: it leads to every part of ZARV, "
             "including 'Get Help' for the list of help topics. Rest the pointer on a part of "
             "the window to see a hint.",
             "ZARV keeps its settings and its other files in its own folder, the folder that "
             "holds the zarv program, and remembers your settings from one start to the next.",
             "Whenever you are unsure, read the other help topics: press 'Topics' at the top "
             "of this window.",
         },
         {}},

        {"Plug-in Accessories",
         nullptr,
         true,
         {
             "Accessories are small add-on programs that work alongside ZARV. ZARV can offer "
             "up to four of them.",
             "An accessory is installed by putting its program file in the ZARV program folder "
             "(the folder that holds the zarv program) under the name it comes with, a1.exe, "
             "a2.exe, a3.exe or a4.exe. The file must be allowed to run as a program. ZARV "
             "finds the accessories when it starts.",
             "Accessories 1 and 2 have buttons in the strip at the right of the clock window, "
             "and all four can be started from the tray menu ('ZARV Accessory 1' to 'ZARV "
             "Accessory 4'). In the preferences, the 'More' button under 'Startup Options' "
             "lets you choose accessories that start together with ZARV.",
             "Some accessories, for example a stopwatch, can be started more than once, so "
             "that several run at the same time. Accessories run on their own and stay open "
             "when ZARV ends.",
             "If an accessory cannot be started, ZARV says so; try starting ZARV again. New "
             "accessories are announced in the ZARV TIMES newsletter.",
         },
         {"Startup Options", "Contact Information"}},

        {"Pop-up Menus",
         nullptr,
         true,
         {
             "Right-click any clock (its face or its digital time) or the calendar to open "
             "ZARV's pop-up menu beside it. The menu leads to every part of ZARV.",
             "The menus of all the clocks are the same except for one item, which belongs to "
             "the clock you pointed at: 'Set Time / Get Updates' on the local clock, 'Local "
             "Time Zone Settings' on the GMT/UTC clock, and 'Settings for Clock 3' to "
             "'Settings for Clock 7' on the others.",
             "The other items: 'Calendar' (or 'GMT/UTC Clock') swaps the GMT/UTC clock and the "
             "calendar; 'Daylight Map' opens the day and night map; 'Alarm Settings' opens the "
             "alarm; 'More Clocks' or 'Fewer Clocks' widens or narrows the window; 'Set "
             "Preferences' opens the preferences; 'Get Help' lists the help topics; 'Minimize "
             "to Taskbar' minimises the window; 'Exit ZARV' ends the program. Click the ZARV "
             "picture at the right of the menu to see which version you have.",
             "Click an item to choose it. To close the menu without choosing anything, move "
             "the pointer back over the clock window.",
             "Opening a menu also releases the clock window if it was floating on top of "
             "other windows.",
         },
         {}},

        {"Setting the Alarm", "Alarm Clock", true, {}, {}},
        {"Setting the Clocks", "Time Zone Settings", true, {}, {}},

        {"Setting the GMT/UTC Clock",
         nullptr,
         true,
         {
             "ZARV works out GMT/UTC (Greenwich Mean Time, or Coordinated Universal Time) "
             "from your local time, and every world clock from GMT/UTC. So the first thing to "
             "set is your own time zone; until it is right, the GMT/UTC clock and the world "
             "clocks are wrong.",
             "Double-click the GMT/UTC clock, or right-click it and choose 'Local Time Zone "
             "Settings'. The settings window opens under the heading 'YOUR LOCAL TIME ZONE'.",
             "Enter the standard (winter) time difference of your zone from GMT in the hours "
             "box: click it with the left mouse button to go down one hour and with the right "
             "button to go up one hour, and click the minutes box for a half hour. You can also "
             "find your location on the map, using the scroll bar under it, and click it. For "
             "example, US Eastern time is -5, Central Europe is +1 and India is +5:30.",
             "Set the 'Summer DST Hour Offset' box to +1 while your area is on daylight saving "
             "(summer) time and to 0 otherwise: click the box to switch.",
             "Press 'Apply', then close the window with its X button.",
             "The list of places plays no part here: the GMT/UTC clock always carries the "
             "caption 'GMT / UTC', and the caption of the local clock is set in the 'Set Local "
             "System Time' window.",
         },
         {}},

        {"Setting your Local Clock", "Adjusting the System Clock", true, {}, {}},
        {"Setting Your Own Time Zone", "Setting the GMT/UTC Clock", true, {}, {}},

        {"Setting ZARV Preferences",
         nullptr,
         true,
         {
             "Most of ZARV's settings are remembered automatically: the clocks and their "
             "captions, the position, size and layout of the window, the calendar, and the "
             "position and colour of the daylight map. They are kept in the file zarv.ini in "
             "the ZARV program folder.",
             "The choices you will rarely change are in the preferences window: right-click "
             "any clock and choose 'Set Preferences'.",
             "'Startup Options' chooses whether ZARV starts on the desktop or on the taskbar, "
             "and its 'More' button chooses the daylight map and the accessories to open at "
             "the start. 'When on taskbar show...' chooses the time shown while ZARV is "
             "minimised and whether to use the system tray. 'Display' sets the background "
             "and, behind its 'Clocks' button, the clock faces and colours. 'Auto Scheduler' "
             "sets the daily automatic AutoSet. 'Internet Connection' chooses how ZARV "
             "connects to the internet.",
             "Each part has its own help icon. Your changes are saved when you close the "
             "preferences window with its X button; a face or colour choice is saved at once.",
         },
         {"Taskbar Options", "Startup Options", "Internet Connection", "Auto Scheduling",
          "Clock Display Options", "Changing the Clock Window"}},

        {"Startup Options",
         nullptr,
         true,
         {
             "You can start ZARV in several ways: by running the zarv program in its folder, "
             "or from a launcher that you make for it in your desktop's applications menu, on "
             "the desktop or on a panel. To have ZARV start every time you log in, add it to "
             "the startup (autostart) applications of your desktop.",
             "Only one copy of ZARV runs at a time; starting it again while it is running "
             "brings the running clock window to the front instead.",
             "In the preferences window (right-click any clock and choose 'Set Preferences'), "
             "'Startup Options' chooses how ZARV appears when it starts: 'Desktop' opens the "
             "clock window, 'Taskbar' starts it minimised.",
             "Press 'More' for further options: 'Open daylight map on startup' and 'Launch "
             "accessory 1 on startup' to 'Launch accessory 4 on startup'. Only accessories "
             "that are installed can be chosen. Press 'Close' to put these options away; they "
             "are saved when you close the preferences window.",
         },
         {"Taskbar Options", "Setting ZARV Preferences"}},

        {"System Requirements",
         nullptr,
         true,
         {
             "ZARV 2000 for Linux runs on a Linux computer with an X11 desktop and the Qt 6 "
             "libraries.",
             "It works at any screen resolution; the clock window is small and can be narrowed "
             "to five clocks.",
             "An internet connection is optional. It is needed only for AutoSet, the "
             "newsflashes, the ZARV TIMES newsletter and the updates; the clocks, the alarm "
             "and the daylight map work without it.",
             "Setting the computer's clock, by hand or with AutoSet, needs the right to set "
             "the system time: an administrator's password when the desktop asks for it, or "
             "root, or the CAP_SYS_TIME capability. ZARV's sounds are the "
             "WAV files a.wav, b.wav and alarm.wav in its program folder and need a working "
             "sound system; where a sound file is missing, ZARV uses the default sound of the "
             "desktop. Printing help topics needs a printer set up as the default printer.",
             "ZARV keeps all its files in its own folder, so that folder must be writable for "
             "ZARV to save its settings.",
         },
         {"Display Problems"}},

        {"Taskbar Options",
         nullptr,
         true,
         {
             "When the clock window is minimised, ZARV's taskbar button shows a time, updated "
             "every second. In the preferences window (right-click any clock and choose 'Set "
             "Preferences'), 'When on taskbar show...' chooses which: 'Local time' shows your "
             "local time and date, and 'Clock 3 time' shows the time, caption and weekday of "
             "clock 3.",
             "To watch another time zone while ZARV is minimised, set clock 3 to that zone "
             "(see 'Time Zone Settings') and choose 'Clock 3 time'.",
             "Under 'Startup Options', 'Taskbar' makes ZARV start minimised.",
             "ZARV can also leave the taskbar when it is minimised and show an icon in the "
             "system tray instead: tick the system tray box in 'When on taskbar show...'. Rest "
             "the pointer on the icon to see the time, double-click it to bring back the clock "
             "window, or right-click it for a menu with the daylight map, the alarm, the "
             "accessories and 'Exit ZARV'.",
         },
         {"Setting ZARV Preferences", "Startup Options", "Time Zone Settings"}},

        {"Time Zone Settings",
         nullptr,
         true,
         {
             "Clocks 3 to 7 can each show the time of any time zone. They are set relative to "
             "the GMT/UTC clock, so set your own time zone first (see 'Setting Your Own Time "
             "Zone').",
             "To set a clock, double-click its face, or right-click it and choose 'Settings "
             "for Clock 3' (and so on). The settings window opens with the clock's present "
             "settings.",
             "Click the place on the map: the zone's difference from GMT appears in the hours "
             "and minutes boxes, the list shows some places in that zone, and the name of the "
             "place you clicked becomes the caption. Use the scroll bar under the map to move "
             "east or west. "
             "When you change the hours, the map scrolls to that part of the world.",
             "You can also set the difference directly: click the hours box with the left "
             "mouse button to go down one hour and with the right button to go up one hour "
             "(from -12 to +14), and click the minutes box to add or remove half an hour.",
             "Click the 'Summer DST Hour Offset' box to switch between 0 and +1 while the place "
             "is on summer time. For Lord Howe Island, whose summer is half an hour, the box "
             "switches between 0 and +0:30.",
             "Type a caption of up to 15 characters in the 'Clock Caption' box, or click a "
             "place in the list 'Some Places in This Zone'.",
             "Press 'Apply' to save the settings; the clock is redrawn at once. The window "
             "stays open, so you can double-click another clock and set it too. Changes to the "
             "time difference or DST that you have not applied are undone when you switch to "
             "another window and back. Close the window with its X button.",
         },
         {"Setting your Local Clock", "Daylight Saving Time (DST)", "DST Info File"}},

        {"Using The AutoSet Function", "AutoSet and Updates", true, {}, {}},

        {"Using ZARV Help",
         nullptr,
         true,
         {
             "This help is ZARV's manual: each topic explains one part of the program.",
             "Press 'Topics' for the list of all topics, then double-click a topic, or click "
             "it once and press 'OK'. You can also open the list by choosing 'Get Help' on the "
             "pop-up menu of any clock, by double-clicking the digital time of one of clocks 3 "
             "to 7, or by clicking the local digital time. The small question-mark icons in "
             "ZARV's windows open the topic about that window directly.",
             "'Bold' shows the text in bold type and 'Normal' returns to normal type. 'Back' "
             "returns to the topic you read before; pressing it again takes you forward again, "
             "so it switches between the last two topics.",
             "'Rollup' shrinks the help window to its row of buttons, so that it takes little "
             "room; 'Rolldown' brings it back. You can also resize the window by dragging its "
             "edges, minimise it or maximise it.",
             "'Print' prints the topic on your default printer.",
             "Closing the help window only hides it: it keeps your topic until you open it "
             "again.",
         },
         {}},

        {"ZARV TIMES Newsletter",
         nullptr,
         true,
         {
             "The ZARV TIMES is ZARV's newsletter. It gives fuller news about time zones and "
             "daylight saving changes than the short AutoSet newsflashes, and it can bring an "
             "update of the DST information file. It comes out more often around the dates "
             "when the clocks change.",
             "To fetch it, open the 'Set Local System Time' window (double-click the local "
             "clock) and double-click the ZARV logo at the bottom. The first double-click gets "
             "the retrieval ready and shows a 'DST Update' box: tick it if you also want a new "
             "DST information file. Double-click the logo again to fetch. Doing this after "
             "AutoSet is a good habit.",
             "The scheduler can fetch it for you after the daily automatic AutoSet: tick 'Get "
             "ZARV TIMES automatically also' in the 'Auto Scheduler' part of the preferences.",
             "When there is a newsletter, it opens in its own window. To print it, double-click "
             "the small word 'PRINT' at the top right. When it offers a file, a 'Download' "
             "button appears; the file is saved in the ZARV program folder, and ZARV never "
             "starts it itself.",
             "The newsletter is not kept once its window is closed, so ZARV warns you if you "
             "exit while it is open. To report an error, double-click the line at the bottom "
             "of the newsletter to write an e-mail.",
         },
         {"DST Info File", "Internet Connection", "Setting ZARV Preferences"}},

        {kGettingStartedKey, "Overview of ZARV 2000", false, {}, {}},
    };
    // Returned by reference to a function-local static, built on the first call and kept until the
    // program ends. That is what lets findTopic hand out pointers to single entries; returning a
    // copy would leave them dangling. The vector is const, so no caller can add or move entries,
    // and C++ guarantees that the first call builds it only once even with several threads.
    return topics;
}

}  // namespace zarv::help
