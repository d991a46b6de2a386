<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Application</name>
    <message>
        <source>ZARV&apos;s settings file %1 is not one ZARV can read (%2), so ZARV starts with its standard settings. Your file is kept unchanged as %3.</source>
        <translation>Die Einstellungsdatei %1 kann ZARV nicht lesen (%2), daher startet ZARV mit seinen Standardeinstellungen. Ihre Datei bleibt unverändert als %3 erhalten.</translation>
    </message>
    <message>
        <source>ZARV&apos;s settings file %1 is not one ZARV can read (%2), and it could not be put aside, so ZARV runs with its standard settings. That file is left as it is: changes you make now are kept only while ZARV runs.</source>
        <translation>Die Einstellungsdatei %1 kann ZARV nicht lesen (%2), und sie ließ sich nicht beiseitelegen, daher läuft ZARV mit seinen Standardeinstellungen. Die Datei bleibt, wie sie ist: Was Sie jetzt ändern, gilt nur, solange ZARV läuft.</translation>
    </message>
    <message>
        <source>ZARV could not save its settings to %1: %2 is in the way (ZARV writes its settings there first). Your settings are kept while ZARV runs; remove or rename %2 to save them.</source>
        <translation>ZARV konnte seine Einstellungen nicht in %1 speichern: %2 ist im Weg (dorthin schreibt ZARV seine Einstellungen zuerst). Ihre Einstellungen bleiben erhalten, solange ZARV läuft; entfernen oder benennen Sie %2 um, um sie zu speichern.</translation>
    </message>
</context>
<context>
    <name>CXHlpFrm</name>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
</context>
<context>
    <name>HlpTopicsFrm</name>
    <message>
        <source>Help topics</source>
        <translation>Hilfethemen</translation>
    </message>
</context>
<context>
    <name>ZarvFrm</name>
    <message>
        <source>Clock %1, %2, %3</source>
        <translation>Uhr %1, %2, %3</translation>
    </message>
    <message>
        <source>The custom clock face %1 cannot be used (%2), so the white face is shown.</source>
        <translation>Das eigene Zifferblatt %1 kann nicht verwendet werden (%2), daher wird das weiße Zifferblatt gezeigt.</translation>
    </message>
</context>
<context>
    <name>zarv</name>
    <message>
        <source>World Time Zone Clocks</source>
        <translation>Weltzeituhren</translation>
    </message>
    <message>
        <source>Seven clocks, every time zone, exact to the second.</source>
        <translation>Sieben Uhren, jede Zeitzone, sekundengenau.</translation>
    </message>
    <message>
        <source>double-click to visit the web site</source>
        <translation>Doppelklick öffnet die Website</translation>
    </message>
    <message>
        <source>ZARV - Alarm Settings</source>
        <translation>ZARV - Weckereinstellungen</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Weckzeit</translation>
    </message>
    <message>
        <source>Alarm Action</source>
        <translation>Weckaktion</translation>
    </message>
    <message>
        <source>Set the alarm for</source>
        <translation>Wecker stellen auf</translation>
    </message>
    <message>
        <source>enter hours from now (max. 99)</source>
        <translation>Stunden ab jetzt eingeben (max. 99)</translation>
    </message>
    <message>
        <source>hour(s) and</source>
        <translation>Stunde(n) und</translation>
    </message>
    <message>
        <source>enter minutes</source>
        <translation>Minuten eingeben</translation>
    </message>
    <message>
        <source>minutes from now.</source>
        <translation>Min. ab jetzt.</translation>
    </message>
    <message>
        <source>or..</source>
        <translation>oder..</translation>
    </message>
    <message>
        <source>enter time hours (24 hour clock)</source>
        <translation>Uhrzeit: Stunden eingeben (24-Stunden-Uhr)</translation>
    </message>
    <message>
        <source>enter time minutes</source>
        <translation>Uhrzeit: Minuten eingeben</translation>
    </message>
    <message>
        <source>local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>Get Help About Alarm</source>
        <translation>Hilfe zum Wecker</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Stellen</translation>
    </message>
    <message>
        <source>completes alarm setting procedure</source>
        <translation>schließt das Stellen des Weckers ab</translation>
    </message>
    <message>
        <source>Audible Alarm</source>
        <translation>Mit Ton</translation>
    </message>
    <message>
        <source>No Sound</source>
        <translation>Ohne Ton</translation>
    </message>
    <message>
        <source>&amp;Cancel Alarm</source>
        <translation>Wecker &amp;abbrechen</translation>
    </message>
    <message>
        <source>cancels a previously set alarm.</source>
        <translation>bricht einen gestellten Wecker ab.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>ZARV Reminder</source>
        <translation>ZARV-Erinnerung</translation>
    </message>
    <message>
        <source>&amp;Stop Alarm</source>
        <translation>Wecker &amp;aus</translation>
    </message>
    <message>
        <source>&amp;5 Minutes More</source>
        <translation>&amp;5 Minuten später</translation>
    </message>
    <message>
        <source>5 Minutes More</source>
        <translation>5 Minuten später</translation>
    </message>
    <message>
        <source>Stop Alarm</source>
        <translation>Wecker aus</translation>
    </message>
    <message>
        <source>A reminder alarm has been set.  Do you want to cancel the alarm?  If you click &apos; Yes &apos; the alarm will NOT occur.</source>
        <translation>Ein Wecker ist gestellt.  Möchten Sie den Wecker abbrechen?  Wenn Sie auf &apos; Ja &apos; klicken, wird er NICHT klingeln.</translation>
    </message>
    <message>
        <source>You have cancelled the alarm. No alarm will occur.</source>
        <translation>Sie haben den Wecker abgebrochen. Er wird nicht klingeln.</translation>
    </message>
    <message>
        <source>Get Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>select background</source>
        <translation>Hintergrund wählen</translation>
    </message>
    <message>
        <source>Daylight Map</source>
        <translation>Tag-und-Nacht-Karte</translation>
    </message>
    <message>
        <source>daylight and darkness advance westward.</source>
        <translation>Tag und Nacht wandern nach Westen.</translation>
    </message>
    <message>
        <source>&amp;Rollup</source>
        <translation>&amp;Einrollen</translation>
    </message>
    <message>
        <source>&amp;Rolldown</source>
        <translation>&amp;Ausrollen</translation>
    </message>
    <message>
        <source>B&amp;old</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>N&amp;ormal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>ZARV Help</source>
        <translation>ZARV-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Topics</source>
        <translation>&amp;Themen</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Font Bold/Normal</source>
        <translation>Schrift fett/normal</translation>
    </message>
    <message>
        <source>&lt;  &amp;Back</source>
        <translation>&lt;  &amp;Zurück</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Help Window Roll-up/down</source>
        <translation>Hilfefenster ein-/ausrollen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Print Current Topic</source>
        <translation>Aktuelles Thema drucken</translation>
    </message>
    <message>
        <source>ZARV WEB SITE</source>
        <translation>ZARV-WEBSITE</translation>
    </message>
    <message>
        <source>WWW Link</source>
        <translation>Link ins Web</translation>
    </message>
    <message>
        <source>ZARV FAQ PAGE</source>
        <translation>ZARV-FAQ-SEITE</translation>
    </message>
    <message>
        <source>No web browser could be started to show %1. You can type the address into a web browser yourself.</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um %1 zu zeigen. Sie können die Adresse selbst in einen Webbrowser eingeben.</translation>
    </message>
    <message>
        <source>No printer is available.</source>
        <translation>Es ist kein Drucker verfügbar.</translation>
    </message>
    <message>
        <source>There was an error printing ZARV help topic &apos;</source>
        <translation>Beim Drucken des ZARV-Hilfethemas ist ein Fehler aufgetreten: &apos;</translation>
    </message>
    <message>
        <source>Select a topic from the list then either double-click or click once then click OK.</source>
        <translation>Thema wählen, dann doppelklicken oder einmal klicken und OK drücken.</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>Der Drucker konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The page could not be sent to the printer.</source>
        <translation>Die Seite konnte nicht an den Drucker gesendet werden.</translation>
    </message>
    <message>
        <source>ZARV Help Topics</source>
        <translation>ZARV-Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>About ZARV</source>
        <translation>Über ZARV</translation>
    </message>
    <message>
        <source>double-click for calendar</source>
        <translation>Doppelklick für den Kalender</translation>
    </message>
    <message>
        <source>ZARV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessory 1</source>
        <translation>Zubehör 1</translation>
    </message>
    <message>
        <source>Accessory 2</source>
        <translation>Zubehör 2</translation>
    </message>
    <message>
        <source>Alarm Settings</source>
        <translation>Weckereinstellungen</translation>
    </message>
    <message>
        <source>More Clocks</source>
        <translation>Mehr Uhren</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Click to float ZARV on top</source>
        <translation>Klicken: ZARV bleibt im Vordergrund</translation>
    </message>
    <message>
        <source>hide analogues</source>
        <translation>Zeigeruhren ausblenden</translation>
    </message>
    <message>
        <source>hide digitals</source>
        <translation>Digitalanzeigen ausblenden</translation>
    </message>
    <message>
        <source>show digitals</source>
        <translation>Digitalanzeigen einblenden</translation>
    </message>
    <message>
        <source>show days</source>
        <translation>Wochentage einblenden</translation>
    </message>
    <message>
        <source>hide days</source>
        <translation>Wochentage ausblenden</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Settings for Clock %1</source>
        <translation> Einstellungen für Uhr %1</translation>
    </message>
    <message>
        <source> Set Time / Get Updates</source>
        <translation> Zeit stellen / Updates holen</translation>
    </message>
    <message>
        <source> Local Time Zone Settings</source>
        <translation> Einstellungen der Ortszeitzone</translation>
    </message>
    <message>
        <source> GMT/UTC Clock</source>
        <translation> GMT/UTC-Uhr</translation>
    </message>
    <message>
        <source> Calendar</source>
        <translation> Kalender</translation>
    </message>
    <message>
        <source> Daylight Map</source>
        <translation> Tag-und-Nacht-Karte</translation>
    </message>
    <message>
        <source> Alarm Settings</source>
        <translation> Weckereinstellungen</translation>
    </message>
    <message>
        <source> More or Less Clocks</source>
        <translation> Mehr oder weniger Uhren</translation>
    </message>
    <message>
        <source> Settings for this Clock</source>
        <translation> Einstellungen für diese Uhr</translation>
    </message>
    <message>
        <source> Set Preferences</source>
        <translation> Voreinstellungen</translation>
    </message>
    <message>
        <source> Get Help</source>
        <translation> Hilfe</translation>
    </message>
    <message>
        <source> Minimize to Taskbar</source>
        <translation> In die Taskleiste</translation>
    </message>
    <message>
        <source> Exit ZARV</source>
        <translation> ZARV beenden</translation>
    </message>
    <message>
        <source>Fewer Clocks</source>
        <translation>Weniger Uhren</translation>
    </message>
    <message>
        <source>show analogues</source>
        <translation>Zeigeruhren einblenden</translation>
    </message>
    <message>
        <source>Restore ZARV</source>
        <translation>ZARV wiederherstellen</translation>
    </message>
    <message>
        <source>ZARV Daylight Map</source>
        <translation>ZARV Tag-und-Nacht-Karte</translation>
    </message>
    <message>
        <source>ZARV Alarm</source>
        <translation>ZARV-Wecker</translation>
    </message>
    <message>
        <source>ZARV Accessory %1</source>
        <translation>ZARV-Zubehör %1</translation>
    </message>
    <message>
        <source>Exit ZARV</source>
        <translation>ZARV beenden</translation>
    </message>
    <message>
        <source>double-click to release</source>
        <translation>Doppelklick: nicht mehr im Vordergrund</translation>
    </message>
    <message>
        <source>Double-click to float ZARV on top</source>
        <translation>Doppelklick: ZARV bleibt im Vordergrund</translation>
    </message>
    <message>
        <source>A reminder alarm has been set in ZARV.  If you exit ZARV now that alarm will not occur. Are you sure you want to exit?  If you click &apos;Yes&apos; the alarm will NOT occur.</source>
        <translation>In ZARV ist ein Wecker gestellt.  Wenn Sie ZARV jetzt beenden, wird er nicht klingeln. Möchten Sie ZARV wirklich beenden?  Wenn Sie auf &apos;Ja&apos; klicken, wird der Wecker NICHT klingeln.</translation>
    </message>
    <message>
        <source>If you exit ZARV now your ZARV TIMES will be lost, you could print it by double-clicking PRINT in the top right-hand corner.  Are you sure you want to exit?</source>
        <translation>Wenn Sie ZARV jetzt beenden, geht Ihre ZARV TIMES verloren; Sie können sie mit einem Doppelklick auf PRINT oben rechts drucken.  Möchten Sie ZARV wirklich beenden?</translation>
    </message>
    <message>
        <source>Be Careful</source>
        <translation>Vorsicht</translation>
    </message>
    <message>
        <source>ZARV Preferences</source>
        <translation>ZARV-Voreinstellungen</translation>
    </message>
    <message>
        <source>The time set in the Auto Scheduler must be in the form HH:MM (24 hour clock).</source>
        <translation>Die Zeit der automatischen Korrektur muss die Form HH:MM haben (24-Stunden-Uhr).</translation>
    </message>
    <message>
        <source>Proxy Server Configuration...</source>
        <translation>Proxyserver-Einstellung...</translation>
    </message>
    <message>
        <source>Cut at 30 characters: check it</source>
        <translation>Nach 30 Zeichen gekürzt: bitte prüfen</translation>
    </message>
    <message>
        <source>No blanks in host:port, please</source>
        <translation>Bitte keine Leerzeichen in Host:Port</translation>
    </message>
    <message>
        <source>Give the proxy as host:port</source>
        <translation>Proxy als Host:Port angeben</translation>
    </message>
    <message>
        <source>Startup Options</source>
        <translation>Startoptionen</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>start ZARV with the clock window on the desktop</source>
        <translation>ZARV mit dem Uhrenfenster auf dem Desktop starten</translation>
    </message>
    <message>
        <source>Taskbar</source>
        <translation>Taskleiste</translation>
    </message>
    <message>
        <source>start ZARV as a button on the taskbar</source>
        <translation>ZARV als Schaltfläche in der Taskleiste starten</translation>
    </message>
    <message>
        <source>show or hide extra additional options</source>
        <translation>weitere Optionen ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Launch accessory 1 on startup</source>
        <translation>Zubehör 1 beim Start öffnen</translation>
    </message>
    <message>
        <source>when checked, accessory 1 loads automatically</source>
        <translation>angekreuzt startet Zubehör 1 automatisch</translation>
    </message>
    <message>
        <source>Launch accessory 2 on startup</source>
        <translation>Zubehör 2 beim Start öffnen</translation>
    </message>
    <message>
        <source>when checked, accessory 2 loads automatically</source>
        <translation>angekreuzt startet Zubehör 2 automatisch</translation>
    </message>
    <message>
        <source>Launch accessory 3 on startup</source>
        <translation>Zubehör 3 beim Start öffnen</translation>
    </message>
    <message>
        <source>when checked, accessory 3 loads automatically</source>
        <translation>angekreuzt startet Zubehör 3 automatisch</translation>
    </message>
    <message>
        <source>Launch accessory 4 on startup</source>
        <translation>Zubehör 4 beim Start öffnen</translation>
    </message>
    <message>
        <source>when checked, accessory 4 loads automatically</source>
        <translation>angekreuzt startet Zubehör 4 automatisch</translation>
    </message>
    <message>
        <source>Open daylight map on startup</source>
        <translation>Tag-und-Nacht-Karte beim Start öffnen</translation>
    </message>
    <message>
        <source>when checked, the daylight map loads automatically</source>
        <translation>angekreuzt öffnet sich die Tag-und-Nacht-Karte automatisch</translation>
    </message>
    <message>
        <source>When on taskbar show...</source>
        <translation>In der Taskleiste zeigen...</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>local time shown on taskbar button</source>
        <translation>Ortszeit auf der Schaltfläche in der Taskleiste</translation>
    </message>
    <message>
        <source>Clock 3 time</source>
        <translation>Zeit von Uhr 3</translation>
    </message>
    <message>
        <source>clock 3 time zone shown on taskbar button</source>
        <translation>Zeitzone von Uhr 3 auf der Schaltfläche in der Taskleiste</translation>
    </message>
    <message>
        <source>Use system tray as taskbar</source>
        <translation>Infobereich statt Taskleiste verwenden</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>clock window background black</source>
        <translation>Hintergrund des Uhrenfensters schwarz</translation>
    </message>
    <message>
        <source>System style</source>
        <translation>Systemstil</translation>
    </message>
    <message>
        <source>clock window background set to system style</source>
        <translation>Hintergrund des Uhrenfensters im Systemstil</translation>
    </message>
    <message>
        <source>show or hide clock display options</source>
        <translation>Anzeigeoptionen der Uhren ein- oder ausblenden</translation>
    </message>
    <message>
        <source>more</source>
        <translation>mehr</translation>
    </message>
    <message>
        <source>Use up-down buttons to select a style number then click the number</source>
        <translation>Mit den Pfeiltasten eine Stilnummer wählen, dann auf die Nummer klicken</translation>
    </message>
    <message>
        <source>Click on a clockface or number above to change the appearance of the analogue clocks. Do the same below to change the digital clocks and day indicators.</source>
        <translation>Klicken Sie oben auf ein Zifferblatt oder eine Nummer, um das Aussehen der Zeigeruhren zu ändern. Unten ebenso für die Digitalanzeigen und Wochentage.</translation>
    </message>
    <message>
        <source>Auto Scheduler</source>
        <translation>Automatische Korrektur</translation>
    </message>
    <message>
        <source>Using the auto-sheduler is only recommended if you have a permanent internet connection.</source>
        <translation>Die automatische Korrektur ist nur mit einer ständigen Internetverbindung zu empfehlen.</translation>
    </message>
    <message>
        <source>Auto-correct at</source>
        <translation>Korrigieren um</translation>
    </message>
    <message>
        <source>local time (24hr clock)</source>
        <translation>Ortszeit (24-Stunden-Uhr)</translation>
    </message>
    <message>
        <source>daily</source>
        <translation>täglich</translation>
    </message>
    <message>
        <source>Auto-scheduling is activated when checked</source>
        <translation>angekreuzt ist die automatische Korrektur eingeschaltet</translation>
    </message>
    <message>
        <source>Get ZARV TIMES automatically also</source>
        <translation>ZARV TIMES auch automatisch holen</translation>
    </message>
    <message>
        <source>Check to get ZARV TIMES and DST updates automatically also.</source>
        <translation>Ankreuzen, um ZARV TIMES und Sommerzeit-Updates auch automatisch zu holen.</translation>
    </message>
    <message>
        <source>Internet Connection</source>
        <translation>Internetverbindung</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direkt</translation>
    </message>
    <message>
        <source>connect directly to internet</source>
        <translation>direkt mit dem Internet verbinden</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>connect via proxy server</source>
        <translation>über einen Proxyserver verbinden</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>use system defaults</source>
        <translation>Systemeinstellungen verwenden</translation>
    </message>
    <message>
        <source>only required if you connect via a proxy server</source>
        <translation>nur nötig, wenn Sie über einen Proxyserver verbinden</translation>
    </message>
    <message>
        <source>THE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The one and only...</source>
        <translation>Die einzig wahre...</translation>
    </message>
    <message>
        <source>ZARV TIMES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRINT</source>
        <translation>DRUCK</translation>
    </message>
    <message>
        <source>Double-click here to print</source>
        <translation>Doppelklick hier zum Drucken</translation>
    </message>
    <message>
        <source>click here to commence download</source>
        <translation>hier klicken, um den Download zu beginnen</translation>
    </message>
    <message>
        <source>What&apos;s New?</source>
        <translation>Was gibt es Neues?</translation>
    </message>
    <message>
        <source>PLEASE WAIT FOR YOUR FILE TO ARRIVE</source>
        <translation>BITTE WARTEN SIE, BIS IHRE DATEI DA IST</translation>
    </message>
    <message>
        <source>ZARV Updates</source>
        <translation>ZARV-Updates</translation>
    </message>
    <message>
        <source>ZARV TIMES Newsletter</source>
        <translation>ZARV TIMES Newsletter</translation>
    </message>
    <message>
        <source>Sorry - could not print</source>
        <translation>Leider konnte nicht gedruckt werden</translation>
    </message>
    <message>
        <source>&amp;Keep This Setting</source>
        <translation>Diese Einstellung &amp;übernehmen</translation>
    </message>
    <message>
        <source>&amp;AutoSet and Updates</source>
        <translation>&amp;AutoSet und Updates</translation>
    </message>
    <message>
        <source>internet updates</source>
        <translation>Updates aus dem Internet</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>click here to try again if necessary.</source>
        <translation>hier klicken, um es nötigenfalls erneut zu versuchen.</translation>
    </message>
    <message>
        <source>WAIT</source>
        <translation>WARTEN</translation>
    </message>
    <message>
        <source>Newsflashes, when available, appear here  when using Auto-Set to set the system time.</source>
        <translation>Kurznachrichten erscheinen hier, wenn Sie die Systemzeit mit AutoSet stellen.</translation>
    </message>
    <message>
        <source>Newsflash Area</source>
        <translation>Kurznachrichten</translation>
    </message>
    <message>
        <source>DST Update</source>
        <translation>Sommerzeit-Update</translation>
    </message>
    <message>
        <source>double-click for ZARV TIMES and file updates.</source>
        <translation>Doppelklick für ZARV TIMES und Datei-Updates.</translation>
    </message>
    <message>
        <source>double-click to stop transfer</source>
        <translation>Doppelklick bricht die Übertragung ab</translation>
    </message>
    <message>
        <source>Set Local System Time</source>
        <translation>Systemzeit stellen</translation>
    </message>
    <message>
        <source>Settings for GMT / UTC Clock</source>
        <translation>Einstellungen der GMT/UTC-Uhr</translation>
    </message>
    <message>
        <source>save settings for GMT/UTC clock</source>
        <translation>Einstellungen der GMT/UTC-Uhr speichern</translation>
    </message>
    <message>
        <source>Examples only! Clicking has no effect when setting local zone.</source>
        <translation>Nur Beispiele! Beim Einstellen der Ortszeitzone hat ein Klick keine Wirkung.</translation>
    </message>
    <message>
        <source>USE THE SCROLL BAR TO FIND YOUR PRESENT LOCATION ON THE MAP THEN CLICK ON THAT AREA.</source>
        <translation>SUCHEN SIE MIT DER BILDLAUFLEISTE IHREN STANDORT AUF DER KARTE UND KLICKEN SIE DARAUF.</translation>
    </message>
    <message>
        <source>IF YOU WISH, USE THE SCROLL BAR TO FIND THE LOCATION ON THE MAP.</source>
        <translation>WENN SIE MÖCHTEN, SUCHEN SIE DEN ORT MIT DER BILDLAUFLEISTE AUF DER KARTE.</translation>
    </message>
    <message>
        <source>DST Information</source>
        <translation>Sommerzeit-Informationen</translation>
    </message>
    <message>
        <source>settings saved - use the X button to close this window.</source>
        <translation>Einstellungen gespeichert - schließen Sie das Fenster mit dem X.</translation>
    </message>
    <message>
        <source>save new changes</source>
        <translation>neue Änderungen speichern</translation>
    </message>
    <message>
        <source>To search: Enter part of the place name then click the button.</source>
        <translation>Suchen: Geben Sie einen Teil des Ortsnamens ein und klicken Sie auf die Schaltfläche.</translation>
    </message>
    <message>
        <source>To set clocks click the X button (top right corner).</source>
        <translation>Zum Stellen der Uhren klicken Sie auf das X (oben rechts).</translation>
    </message>
    <message>
        <source>Sorry, no match found.</source>
        <translation>Leider nichts gefunden.</translation>
    </message>
    <message>
        <source>No further matches were found.</source>
        <translation>Keine weiteren Treffer.</translation>
    </message>
    <message>
        <source>Settings for Clock %1</source>
        <translation>Einstellungen für Uhr %1</translation>
    </message>
    <message>
        <source>Save changes to clock %1</source>
        <translation>Änderungen an Uhr %1 speichern</translation>
    </message>
    <message>
        <source>Time Zone Map</source>
        <translation>Zeitzonenkarte</translation>
    </message>
    <message>
        <source>&amp;Put Right</source>
        <translation>&amp;Richtigstellen</translation>
    </message>
    <message>
        <source>set this clock to what its place keeps now and save</source>
        <translation>diese Uhr auf die jetzige Zeit ihres Ortes stellen und speichern</translation>
    </message>
    <message>
        <source>Clock Caption</source>
        <translation>Uhrbeschriftung</translation>
    </message>
    <message>
        <source>GMT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enter caption, max 15 characters. </source>
        <translation>Beschriftung eingeben, höchstens 15 Zeichen. </translation>
    </message>
    <message>
        <source>the time zone ZARV compares this clock with; it warns when the clock shows another time</source>
        <translation>die Zeitzone, mit der ZARV diese Uhr vergleicht; es warnt, wenn die Uhr eine andere Zeit zeigt</translation>
    </message>
    <message>
        <source>Hours and Minutes Difference from GMT</source>
        <translation>Stunden und Minuten Abstand zu GMT</translation>
    </message>
    <message>
        <source>click left/right mouse buttons to alter hours</source>
        <translation>mit linker/rechter Maustaste die Stunden ändern</translation>
    </message>
    <message>
        <source>click to alter minutes</source>
        <translation>klicken, um die Minuten zu ändern</translation>
    </message>
    <message>
        <source>Get Help About Time Zones</source>
        <translation>Hilfe zu Zeitzonen</translation>
    </message>
    <message>
        <source>Summer DST Hour Offset </source>
        <translation>Sommerzeit-Verschiebung in Stunden </translation>
    </message>
    <message>
        <source>double-click this label for DST Info.</source>
        <translation>Doppelklick hier für Sommerzeit-Informationen.</translation>
    </message>
    <message>
        <source>click for seasonal adjustments for this location. </source>
        <translation>klicken für die jahreszeitliche Umstellung dieses Ortes. </translation>
    </message>
    <message>
        <source>Get Help about DST</source>
        <translation>Hilfe zur Sommerzeit</translation>
    </message>
    <message>
        <source>Some Places in This Zone</source>
        <translation>Einige Orte in dieser Zone</translation>
    </message>
    <message>
        <source>&amp;DST Info</source>
        <translation>&amp;Sommerzeit-Info</translation>
    </message>
    <message>
        <source>show DST info file</source>
        <translation>Sommerzeit-Informationsdatei zeigen</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>YOUR LOCAL TIME ZONE</source>
        <translation>IHRE ORTSZEITZONE</translation>
    </message>
    <message>
        <source>ENTER YOUR LOCAL TIME DIFFERENCE SO THAT ZARV CAN SET THE GMT CLOCK FOR YOU.</source>
        <translation>GEBEN SIE DEN ZEITUNTERSCHIED IHRER ORTSZEIT EIN, DAMIT ZARV DIE GMT-UHR FÜR SIE STELLEN KANN.</translation>
    </message>
    <message>
        <source>Get Help About DST Info</source>
        <translation>Hilfe zur Sommerzeit-Info</translation>
    </message>
    <message>
        <source>Text to search for.</source>
        <translation>Zu suchender Text.</translation>
    </message>
    <message>
        <source>Not set: check that you have</source>
        <translation>Nicht gestellt: Prüfen Sie, ob Sie</translation>
    </message>
    <message>
        <source>permission to set the time.</source>
        <translation>die Uhrzeit stellen dürfen.</translation>
    </message>
    <message>
        <source>Not set: network time keeps</source>
        <translation>Nicht gestellt: Die Netzwerkzeit</translation>
    </message>
    <message>
        <source>the clock; turn it off to set it.</source>
        <translation>führt die Uhr; zum Stellen abschalten.</translation>
    </message>
    <message>
        <source>Not set: the system refused</source>
        <translation>Nicht gestellt: Das System lehnte</translation>
    </message>
    <message>
        <source>to set the time.</source>
        <translation>das Stellen der Uhrzeit ab.</translation>
    </message>
    <message>
        <source>No time source is named:</source>
        <translation>Keine Zeitquelle angegeben:</translation>
    </message>
    <message>
        <source>name one in servers.txt</source>
        <translation>tragen Sie eine in servers.txt ein</translation>
    </message>
    <message>
        <source>(help: Internet Connection).</source>
        <translation>(Hilfe: Internetverbindung).</translation>
    </message>
    <message>
        <source>No usable time source:</source>
        <translation>Keine brauchbare Zeitquelle:</translation>
    </message>
    <message>
        <source>mend servers.txt as above.</source>
        <translation>servers.txt wie oben berichtigen.</translation>
    </message>
    <message>
        <source>No time source to ask</source>
        <translation>Keine Zeitquelle zu fragen</translation>
    </message>
    <message>
        <source>TIME SET COMPLETE.</source>
        <translation>UHRZEIT GESTELLT.</translation>
    </message>
    <message>
        <source>Bad time data.</source>
        <translation>Ungültige Zeitdaten.</translation>
    </message>
    <message>
        <source>No newsflash available right now.</source>
        <translation>Zurzeit keine Kurzmeldung.</translation>
    </message>
    <message>
        <source>BUSY - PLEASE WAIT.</source>
        <translation>BESCHÄFTIGT - BITTE WARTEN.</translation>
    </message>
    <message>
        <source>Ready to retrieve updates.</source>
        <translation>Bereit, Updates zu holen.</translation>
    </message>
    <message>
        <source>Double-click again to proceed.</source>
        <translation>Zum Fortfahren erneut doppelklicken.</translation>
    </message>
    <message>
        <source>Check DST Update box if you</source>
        <translation>Feld DST-Update ankreuzen, wenn</translation>
    </message>
    <message>
        <source>require a DST file update.</source>
        <translation>die Sommerzeitdatei neu sein soll.</translation>
    </message>
    <message>
        <source>Establishing connection...</source>
        <translation>Verbindung wird aufgebaut...</translation>
    </message>
    <message>
        <source>Retrieving Updates...</source>
        <translation>Updates werden geholt...</translation>
    </message>
    <message>
        <source>Retrieving updates now...</source>
        <translation>Updates werden jetzt geholt...</translation>
    </message>
    <message>
        <source>No ZARV TIMES today.</source>
        <translation>Heute keine ZARV TIMES.</translation>
    </message>
    <message>
        <source>ZARV TIMES unavailable.</source>
        <translation>ZARV TIMES nicht verfügbar.</translation>
    </message>
    <message>
        <source>Disk error: new.exe not saved.</source>
        <translation>Schreibfehler: new.exe nicht gespeichert.</translation>
    </message>
    <message>
        <source>bad link</source>
        <translation>Verbindung fehlerhaft</translation>
    </message>
    <message>
        <source>DOWNLOAD COMPLETE</source>
        <translation>HERUNTERLADEN FERTIG</translation>
    </message>
    <message>
        <source>FETCH</source>
        <translation>HOLEN</translation>
    </message>
    <message>
        <source>ZARV server %1</source>
        <translation>ZARV-Server %1</translation>
    </message>
    <message>
        <source>Retrieved DST info at %1 (local)</source>
        <translation>Sommerzeit-Info geholt um %1 (lokal)</translation>
    </message>
    <message>
        <source>Retrieved DST file at %1 (local)</source>
        <translation>Sommerzeitdatei geholt um %1 (lokal)</translation>
    </message>
    <message>
        <source>Disk error: %1 not saved.</source>
        <translation>Schreibfehler: %1 nicht gespeichert.</translation>
    </message>
    <message>
        <source>The update server&apos;s certificate was refused: %1</source>
        <translation>Das Zertifikat des Update-Servers wurde abgelehnt: %1</translation>
    </message>
    <message>
        <source>Time source ATS7%1</source>
        <translation>Zeitquelle ATS7%1</translation>
    </message>
    <message>
        <source>TS7%1 time source failed.</source>
        <translation>Zeitquelle TS7%1 versagte.</translation>
    </message>
    <message>
        <source>Your clock was %1</source>
        <translation>Ihre Uhr ging %1</translation>
    </message>
    <message>
        <source>Your clock is %1</source>
        <translation>Ihre Uhr geht %1</translation>
    </message>
    <message>
        <source>about %1 s</source>
        <translation>etwa %1 s</translation>
    </message>
    <message>
        <source>%1 ahead</source>
        <translation>%1 vor</translation>
    </message>
    <message>
        <source>%1 behind</source>
        <translation>%1 nach</translation>
    </message>
    <message>
        <source>by %1</source>
        <translation>laut %1</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>gegenüber %1</translation>
    </message>
    <message>
        <source>Your system time was %1 (local)</source>
        <translation>Ihre Systemzeit war %1 (lokal)</translation>
    </message>
    <message>
        <source>System time now set at %1 (local)</source>
        <translation>Systemzeit jetzt gestellt auf %1 (lokal)</translation>
    </message>
    <message>
        <source>%1 (not set: %2)</source>
        <translation>%1 (nicht gestellt: %2)</translation>
    </message>
    <message>
        <source>Synchronised by network time, error ±%1</source>
        <translation>Mit Netzwerkzeit abgeglichen, Fehler ±%1</translation>
    </message>
    <message>
        <source>Your clock is %1 ahead of %2</source>
        <translation>Ihre Uhr geht %1 vor gegenüber %2</translation>
    </message>
    <message>
        <source>Your clock was %1 ahead of %2</source>
        <translation>Ihre Uhr ging %1 vor gegenüber %2</translation>
    </message>
    <message>
        <source>Your clock is %1 behind %2</source>
        <translation>Ihre Uhr geht %1 nach gegenüber %2</translation>
    </message>
    <message>
        <source>Your clock was %1 behind %2</source>
        <translation>Ihre Uhr ging %1 nach gegenüber %2</translation>
    </message>
    <message>
        <source>Your clock is %1 by %2</source>
        <translation>Ihre Uhr geht %1 laut %2</translation>
    </message>
    <message>
        <source>Your clock was %1 by %2</source>
        <translation>Ihre Uhr ging %1 laut %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Synchronised by network time</source>
        <translation>Mit Netzwerkzeit abgeglichen</translation>
    </message>
    <message>
        <source>Network time on, not synchronised yet</source>
        <translation>Netzwerkzeit an, noch nicht abgeglichen</translation>
    </message>
    <message>
        <source>Clock synchronisation unknown</source>
        <translation>Uhrabgleich unbekannt</translation>
    </message>
    <message>
        <source>Not synchronised by network time</source>
        <translation>Nicht mit Netzwerkzeit abgeglichen</translation>
    </message>
    <message>
        <source>right to the ms</source>
        <translation>auf die ms genau</translation>
    </message>
    <message>
        <source>right to the second</source>
        <translation>auf die Sekunde genau</translation>
    </message>
    <message>
        <source>no permission</source>
        <translation>keine Berechtigung</translation>
    </message>
    <message>
        <source>network time is on</source>
        <translation>Netzwerkzeit ist an</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>das System lehnte ab</translation>
    </message>
    <message>
        <source>Current time found.</source>
        <translation>Aktuelle Zeit gefunden.</translation>
    </message>
    <message>
        <source>Leap second due (inserted)</source>
        <translation>Schaltsekunde fällig (eingefügt)</translation>
    </message>
    <message>
        <source>Leap second due (deleted)</source>
        <translation>Schaltsekunde fällig (entfernt)</translation>
    </message>
    <message>
        <source>More than a second out:</source>
        <translation>Mehr als eine Sekunde daneben:</translation>
    </message>
    <message>
        <source>turn network time off, then</source>
        <translation>Netzwerkzeit abschalten, dann</translation>
    </message>
    <message>
        <source>click Retry to set it here.</source>
        <translation>hier mit Wiederholen stellen.</translation>
    </message>
    <message>
        <source>Network time keeps it right,</source>
        <translation>Die Netzwerkzeit hält sie genau,</translation>
    </message>
    <message>
        <source>so it was not set.</source>
        <translation>daher nicht gestellt.</translation>
    </message>
    <message>
        <source>TIME CHECKED.</source>
        <translation>UHRZEIT GEPRÜFT.</translation>
    </message>
    <message>
        <source>Date confirmed</source>
        <translation>Datum bestätigt</translation>
    </message>
    <message>
        <source>Checking time sources</source>
        <translation>Zeitquellen werden geprüft</translation>
    </message>
    <message>
        <source>Seeking connection...</source>
        <translation>Verbindung wird gesucht...</translation>
    </message>
    <message>
        <source>Unable to ascertain time</source>
        <translation>Zeit nicht feststellbar</translation>
    </message>
    <message>
        <source>Wait 10 seconds before</source>
        <translation>10 Sekunden warten, bevor Sie</translation>
    </message>
    <message>
        <source>clicking Retry button.</source>
        <translation>auf Wiederholen klicken.</translation>
    </message>
    <message>
        <source>Ready to retrieve updates</source>
        <translation>Bereit, Updates zu holen</translation>
    </message>
    <message>
        <source>double-click again to proceed.</source>
        <translation>zum Fortfahren erneut doppelklicken.</translation>
    </message>
    <message>
        <source>PLEASE WAIT</source>
        <translation>BITTE WARTEN</translation>
    </message>
    <message>
        <source>dst.txt is kept as it was.</source>
        <translation>dst.txt bleibt unverändert.</translation>
    </message>
    <message>
        <source>RETRIEVAL COMPLETE</source>
        <translation>ABRUF FERTIG</translation>
    </message>
    <message>
        <source>Check the connection to</source>
        <translation>Prüfen Sie die Verbindung</translation>
    </message>
    <message>
        <source>the internet (Preferences),</source>
        <translation>zum Internet (Einstellungen),</translation>
    </message>
    <message>
        <source>then click Retry.</source>
        <translation>dann Wiederholen klicken.</translation>
    </message>
    <message>
        <source>connection!</source>
        <translation>Verbindung!</translation>
    </message>
    <message>
        <source>Downloading PLEASE WAIT</source>
        <translation>Lade herunter BITTE WARTEN</translation>
    </message>
    <message>
        <source>no time zone here</source>
        <translation>hier keine Zeitzone</translation>
    </message>
    <message>
        <source>&amp;More</source>
        <translation>&amp;Mehr</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Clocks</source>
        <translation>&amp;Uhren</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Herunterladen</translation>
    </message>
    <message>
        <source>To manually adjust your computer&apos;s clock, enter the new time...</source>
        <translation>Um die Uhr Ihres Computers von Hand zu stellen, geben Sie die neue Zeit ein...</translation>
    </message>
    <message>
        <source>Click here to manually enter new time in 24hr format via your keyboard.</source>
        <translation>Hier klicken, um die neue Zeit im 24-Stunden-Format über die Tastatur einzugeben.</translation>
    </message>
    <message>
        <source>caption for local clock</source>
        <translation>Beschriftung der Ortszeituhr</translation>
    </message>
    <message>
        <source>or if you have an internet connection you can use the Auto Set and Update features.</source>
        <translation>oder, wenn Sie eine Internetverbindung haben, nutzen Sie AutoSet und Updates.</translation>
    </message>
    <message>
        <source>Please report errors to %1</source>
        <translation>Bitte melden Sie Fehler an %1</translation>
    </message>
    <message>
        <source>The GMT / UTC clock is wrong, and this clock with it; double-click the clock and click &quot;Put Right&quot; to mend the GMT / UTC clock.</source>
        <translation>Die GMT/UTC-Uhr geht falsch, und diese Uhr mit ihr; doppelklicken Sie auf die Uhr und klicken Sie auf „Richtigstellen“, um die GMT/UTC-Uhr zu berichtigen.</translation>
    </message>
    <message>
        <source>The GMT / UTC clock is wrong, and every clock with it. Put Right mends it.</source>
        <translation>Die GMT/UTC-Uhr geht falsch, und jede Uhr mit ihr. Richtigstellen berichtigt sie.</translation>
    </message>
    <message>
        <source>Your computer&apos;s time zone is on %1 now but this clock takes it as %2; double-click the clock and click &quot;Put Right&quot; to mend it.</source>
        <translation>Die Zeitzone Ihres Computers ist jetzt %1, diese Uhr nimmt aber %2 an; doppelklicken Sie auf die Uhr und klicken Sie auf „Richtigstellen“, um sie zu berichtigen.</translation>
    </message>
    <message>
        <source>Your computer&apos;s time zone is on %1 now. Put Right sets %2 with DST %3.</source>
        <translation>Die Zeitzone Ihres Computers ist jetzt %1. Richtigstellen stellt %2 mit Sommerzeit %3 ein.</translation>
    </message>
    <message>
        <source>%1 is on %2 now but this clock is set to %3; double-click the clock and click &quot;Put Right&quot; to mend it.</source>
        <translation>%1 ist jetzt auf %2, diese Uhr steht aber auf %3; doppelklicken Sie auf die Uhr und klicken Sie auf „Richtigstellen“, um sie zu berichtigen.</translation>
    </message>
    <message>
        <source>%1 is on %2 now. Put Right sets %3 with DST %4.</source>
        <translation>%1 ist jetzt auf %2. Richtigstellen stellt %3 mit Sommerzeit %4 ein.</translation>
    </message>
    <message>
        <source>%1 is on %2 now but this clock shows %3, as the GMT / UTC clock is wrong; double-click the clock and click &quot;Put Right&quot; to mend both.</source>
        <translation>%1 ist jetzt auf %2, diese Uhr zeigt aber %3, da die GMT/UTC-Uhr falsch geht; doppelklicken Sie auf die Uhr und klicken Sie auf „Richtigstellen“, um beide zu berichtigen.</translation>
    </message>
    <message>
        <source>%1 is on %2 now; the GMT / UTC clock is wrong. Put Right mends it and sets %3 with DST %4.</source>
        <translation>%1 ist jetzt auf %2; die GMT/UTC-Uhr geht falsch. Richtigstellen berichtigt sie und stellt %3 mit Sommerzeit %4 ein.</translation>
    </message>
    <message>
        <source>%1 is on %2 now but this clock shows %3, as the GMT / UTC clock is wrong; double-click the clock and click &quot;Put Right&quot; to mend the GMT / UTC clock.</source>
        <translation>%1 ist jetzt auf %2, diese Uhr zeigt aber %3, da die GMT/UTC-Uhr falsch geht; doppelklicken Sie auf die Uhr und klicken Sie auf „Richtigstellen“, um die GMT/UTC-Uhr zu berichtigen.</translation>
    </message>
    <message>
        <source>%1 is on %2 now; the GMT / UTC clock is wrong. Put Right mends it.</source>
        <translation>%1 ist jetzt auf %2; die GMT/UTC-Uhr geht falsch. Richtigstellen berichtigt sie.</translation>
    </message>
    <message>
        <source>not watched: ZARV knows no place of this name</source>
        <translation>nicht überwacht: ZARV kennt keinen Ort dieses Namens</translation>
    </message>
    <message>
        <source>not watched: this computer lacks %1</source>
        <translation>nicht überwacht: diesem Computer fehlt %1</translation>
    </message>
    <message>
        <source>follows %1</source>
        <translation>folgt %1</translation>
    </message>
    <message>
        <source>If you are consistently unable to connect with the current setting, you may need to alter the &apos;Internet Connection&apos; settings in &apos;ZARV Preferences&apos;.</source>
        <translation>Wenn Sie mit der jetzigen Einstellung immer wieder keine Verbindung bekommen, ändern Sie die Einstellungen unter „Internetverbindung“ in den „ZARV-Voreinstellungen“.</translation>
    </message>
    <message>
        <source>You are attempting to connect via a proxy server but you have not configured the server path correctly. Alter the &apos;Internet Connection&apos; settings in &apos;ZARV Preferences&apos;.</source>
        <translation>Sie wollen über einen Proxyserver verbinden, haben seine Adresse aber nicht richtig eingestellt. Ändern Sie die Einstellungen unter „Internetverbindung“ in den „ZARV-Voreinstellungen“.</translation>
    </message>
    <message>
        <source>Your new file &apos;new.exe&apos; has arrived.</source>
        <translation>Ihre neue Datei &apos;new.exe&apos; ist angekommen.</translation>
    </message>
    <message>
        <source>To install the downloaded file run the program &apos; new.exe &apos; which is in your ZARV folder. You may wish to delete new.exe after using it.</source>
        <translation>Um die geladene Datei zu installieren, starten Sie das Programm &apos; new.exe &apos; in Ihrem ZARV-Ordner. Danach können Sie new.exe löschen.</translation>
    </message>
    <message>
        <source>A ZARV reminder alarm has been set. If you proceed the alarm will be cancelled, do you want to proceed?</source>
        <translation>In ZARV ist ein Wecker gestellt. Wenn Sie fortfahren, wird er abgebrochen. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Your new file &apos;inst.exe&apos; has arrived.</source>
        <translation>Ihre neue Datei &apos;inst.exe&apos; ist angekommen.</translation>
    </message>
    <message>
        <source>To install the downloaded file run the program &apos; inst.exe &apos; which is in your ZARV folder. You may wish to delete inst.exe after using it.</source>
        <translation>Um die geladene Datei zu installieren, starten Sie das Programm &apos; inst.exe &apos; in Ihrem ZARV-Ordner. Danach können Sie inst.exe löschen.</translation>
    </message>
    <message>
        <source>Sorry - the file could not be downloaded.</source>
        <translation>Leider konnte die Datei nicht geladen werden.</translation>
    </message>
    <message>
        <source>Sorry - the file could not be downloaded. %1</source>
        <translation>Leider konnte die Datei nicht geladen werden. %1</translation>
    </message>
    <message>
        <source>the DST file</source>
        <translation>die Sommerzeitdatei</translation>
    </message>
    <message>
        <source>the newsflash</source>
        <translation>die Kurznachricht</translation>
    </message>
    <message>
        <source>the newsletter</source>
        <translation>den Newsletter</translation>
    </message>
    <message>
        <source>the newsletter picture</source>
        <translation>das Newsletter-Bild</translation>
    </message>
    <message>
        <source>the program file</source>
        <translation>die Programmdatei</translation>
    </message>
    <message>
        <source>the file</source>
        <translation>die Datei</translation>
    </message>
    <message>
        <source>The server sent an empty reply, not %1.</source>
        <translation>Der Server schickte eine leere Antwort, nicht %1.</translation>
    </message>
    <message>
        <source>The server sent a web page, not %1: are you behind a login page?</source>
        <translation>Der Server schickte eine Webseite, nicht %1: Stehen Sie vor einer Anmeldeseite?</translation>
    </message>
    <message>
        <source>The server sent compressed data, not %1.</source>
        <translation>Der Server schickte gepackte Daten, nicht %1.</translation>
    </message>
    <message>
        <source>The server sent data that is no picture, not %1.</source>
        <translation>Der Server schickte Daten, die kein Bild sind, nicht %1.</translation>
    </message>
    <message>
        <source>The server sent binary data, not %1.</source>
        <translation>Der Server schickte Binärdaten, nicht %1.</translation>
    </message>
    <message>
        <source>The server sent text in an unknown code, not %1.</source>
        <translation>Der Server schickte Text in unbekannter Kodierung, nicht %1.</translation>
    </message>
    <message>
        <source>The server sent a text too short to be %1.</source>
        <translation>Der Server schickte einen Text, der zu kurz für %1 ist.</translation>
    </message>
    <message>
        <source>The server sent a text that is not %1.</source>
        <translation>Der Server schickte einen Text, aber nicht %1.</translation>
    </message>
    <message>
        <source>Update files cannot be verified: no maker&apos;s key is set.</source>
        <translation>Update-Dateien können nicht geprüft werden: Es ist kein Schlüssel des Herstellers eingestellt.</translation>
    </message>
    <message>
        <source>The server sent %1 without its maker&apos;s signature.</source>
        <translation>Der Server schickte %1 ohne die Signatur des Herstellers.</translation>
    </message>
    <message>
        <source>The server sent %1 signed with another key than its maker&apos;s.</source>
        <translation>Der Server schickte %1 mit einem anderen Schlüssel signiert als dem des Herstellers.</translation>
    </message>
    <message>
        <source>The server sent %1 with a signature that does not match: it was changed on the way.</source>
        <translation>Der Server schickte %1 mit einer Signatur, die nicht passt: Die Datei wurde unterwegs verändert.</translation>
    </message>
    <message>
        <source>The update key set is no minisign public key, so %1 cannot be checked.</source>
        <translation>Der eingestellte Update-Schlüssel ist kein öffentlicher minisign-Schlüssel, daher kann ZARV %1 nicht prüfen.</translation>
    </message>
</context>
<context>
    <name>zarv::MenuFrm</name>
    <message>
        <source>Clock menu</source>
        <translation>Uhrmenü</translation>
    </message>
</context>
<context>
    <name>zarv::SetTimeFrm</name>
    <message>
        <source>Time zone map</source>
        <translation>Zeitzonenkarte</translation>
    </message>
    <message>
        <source>Scroll the map</source>
        <translation>Karte verschieben</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Daylight saving information</source>
        <translation>Informationen zur Sommerzeit</translation>
    </message>
    <message>
        <source>A map of the world&apos;s time zones; clicking a zone sets the clock&apos;s difference from GMT. From the keyboard the arrow keys move a cursor over the map and Return chooses the zone under it.</source>
        <translation>Eine Karte der Zeitzonen der Welt; ein Klick auf eine Zone stellt den Abstand der Uhr zu GMT ein. Per Tastatur bewegen die Pfeiltasten einen Cursor über die Karte, und die Eingabetaste wählt die Zone darunter.</translation>
    </message>
</context>
</TS>
