<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Tellvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs %2: %3</source>
        <translation>%1 braucht %2: %3</translation>
    </message>
    <message>
        <source>%1 needs %2, and the one given is empty</source>
        <translation>%1 braucht %2, und die Angabe ist leer</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>%1 holds neither proc nor sys: give the root of a machine&apos;s file tree</source>
        <translation>%1 enthält weder proc noch sys: geben Sie die Wurzel des Dateibaums eines Rechners an</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>&amp;Alles zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>Monitors</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Sensoren</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Experimentell</translation>
    </message>
    <message>
        <source>Sync All &amp;Metrics</source>
        <translation>&amp;Werte angleichen</translation>
    </message>
    <message>
        <source>Select Metric &amp;1</source>
        <translation>Wert &amp;1 wählen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Select Metric &amp;2</source>
        <translation>Wert &amp;2 wählen</translation>
    </message>
    <message>
        <source>running as a native Wayland client: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray; with XWayland (DISPLAY set) all of this works</source>
        <translation>läuft als natives Wayland-Programm: das Fenster kann nicht im Vordergrund bleiben, wird nicht an seine gespeicherte Position gesetzt (und seine Position wird nicht gespeichert) und hat ein Symbol im Systembereich nur, wo die Arbeitsumgebung einen anbietet; mit XWayland (DISPLAY gesetzt) geht all das</translation>
    </message>
    <message>
        <source>running as a native Wayland client, as QT_QPA_PLATFORM asks: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray</source>
        <translation>läuft als natives Wayland-Programm, wie QT_QPA_PLATFORM verlangt: das Fenster kann nicht im Vordergrund bleiben, wird nicht an seine gespeicherte Position gesetzt (und seine Position wird nicht gespeichert) und hat ein Symbol im Systembereich nur, wo die Arbeitsumgebung einen anbietet</translation>
    </message>
    <message>
        <source>no X display to show the window on: QT_QPA_PLATFORM is xcb and DISPLAY is not set</source>
        <translation>kein X-Display, auf dem das Fenster erscheinen kann: QT_QPA_PLATFORM ist xcb und DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>this Wayland session offers no XWayland display (DISPLAY is not set) and Qt&apos;s Wayland platform is not installed (on Debian: qt6-wayland)</source>
        <translation>diese Wayland-Sitzung bietet kein XWayland-Display (DISPLAY ist nicht gesetzt) und Qts Wayland-Plattform ist nicht installiert (unter Debian: qt6-wayland)</translation>
    </message>
    <message>
        <source>no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set (start it in a desktop session)</source>
        <translation>kein Display, auf dem das Fenster erscheinen kann: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt (starten Sie es in einer Desktop-Sitzung)</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <source>critical</source>
        <translation>kritisch</translation>
    </message>
    <message>
        <source>Hello! Looks like &quot;%1&quot; has not been configured yet. Do you want to do it now?<byte value="xd"/>
<byte value="xd"/>
If you choose &quot;No&quot; now, you can always do it later from the Menu | Settings.</source>
        <translation>Hallo! &quot;%1&quot; ist anscheinend noch nicht eingerichtet. Möchten Sie das jetzt tun?<byte value="xd"/>
<byte value="xd"/>
Wenn Sie jetzt &quot;Nein&quot; wählen, können Sie es jederzeit später über Menü | Einstellungen tun.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit %1?</source>
        <translation>Möchten Sie %1 wirklich beenden?</translation>
    </message>
    <message>
        <source>About: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Disclaimer: This program reads its sensors from the kernel&apos;s hardware monitoring drivers. You can download their tools from the link provided in the Settings dialog.<byte value="xd"/>
<byte value="xd"/>
Version %3<byte value="xd"/>
Licence: MIT<byte value="xd"/>
Settings file: %4</source>
        <translation>Über: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Hinweis: Dieses Programm liest seine Sensoren aus den Hardware-Überwachungstreibern des Kernels. Deren Werkzeuge können Sie über den Link im Einstellungsdialog herunterladen.<byte value="xd"/>
<byte value="xd"/>
Version %3<byte value="xd"/>
Lizenz: MIT<byte value="xd"/>
Einstellungsdatei: %4</translation>
    </message>
    <message>
        <source>Usage: tellvane [--settings FILE] [--root DIR]
Shows this computer&apos;s hardware at a glance: processor, video card, memory, network, disks,
two metrics of your choice, the clock and the spectrum of a sound input.

  --settings FILE  keep the settings in FILE: a gadget for each machine you watch
  --root DIR       show the machine whose file tree (a captured /proc and /sys) is below DIR
  -h, --help       show this text
  --version        show the version

The settings are kept in tellvane.ini beside the program where that file exists or where the
program&apos;s folder may be written outside /usr (a portable copy), else in
$XDG_CONFIG_HOME/tellvane/tellvane.ini (~/.config when unset). A gadget showing a tree (--root)
without --settings keeps its own file in the folder trees/ beside that one.
A second start brings the running gadget to the front.
</source>
        <translation>Aufruf: tellvane [--settings DATEI] [--root ORDNER]
Zeigt die Hardware dieses Rechners auf einen Blick: Prozessor, Grafikkarte, Speicher, Netzwerk,
Laufwerke, zwei Werte Ihrer Wahl, die Uhr und das Spektrum eines Toneingangs.

  --settings DATEI  die Einstellungen in DATEI halten: ein Gadget für jeden beobachteten Rechner
  --root ORDNER     den Rechner zeigen, dessen Dateibaum (ein erfasstes /proc und /sys) unter ORDNER liegt
  -h, --help        diesen Text zeigen
  --version         die Version zeigen

Die Einstellungen liegen in tellvane.ini neben dem Programm, wo diese Datei besteht oder der
Ordner des Programms außerhalb von /usr beschreibbar ist (eine portable Kopie), sonst in
$XDG_CONFIG_HOME/tellvane/tellvane.ini (~/.config, wenn nicht gesetzt). Ein Gadget, das einen
Baum zeigt (--root), hält ohne --settings eine eigene Datei im Ordner trees/ neben jener.
Ein zweiter Start holt das laufende Gadget nach vorn.
</translation>
    </message>
    <message>
        <source>%1 (see tellvane --help)</source>
        <translation>%1 (siehe tellvane --help)</translation>
    </message>
    <message>
        <source>the X display %1 does not answer</source>
        <translation>das X-Display %1 antwortet nicht</translation>
    </message>
    <message>
        <source>another gadget (process %1) runs on %2 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>ein anderes Gadget (Prozess %1) läuft mit %2, antwortet aber nicht; ein zweites mit derselben Datei würde dessen Einstellungen überschreiben, daher wird keines gestartet</translation>
    </message>
    <message>
        <source>another gadget runs on %1 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>ein anderes Gadget läuft mit %1, antwortet aber nicht; ein zweites mit derselben Datei würde dessen Einstellungen überschreiben, daher wird keines gestartet</translation>
    </message>
    <message>
        <source>another copy holds this settings file but does not answer; starting anyway</source>
        <translation>eine andere Kopie hält diese Einstellungsdatei, antwortet aber nicht; es wird trotzdem gestartet</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>einen Ordner</translation>
    </message>
    <message>
        <source>the root of a machine&apos;s file tree</source>
        <translation>die Wurzel des Dateibaums eines Rechners</translation>
    </message>
    <message>
        <source>an address</source>
        <translation>eine Adresse</translation>
    </message>
    <message>
        <source>http://HOST:PORT of a node_exporter or a Prometheus server</source>
        <translation>http://HOST:PORT eines node_exporter oder eines Prometheus-Servers</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>eine Datei</translation>
    </message>
    <message>
        <source>the settings file to use</source>
        <translation>die zu nutzende Einstellungsdatei</translation>
    </message>
    <message>
        <source>the certificate authority an https server&apos;s certificate is checked against</source>
        <translation>die Zertifizierungsstelle, gegen die das Zertifikat eines https-Servers geprüft wird</translation>
    </message>
    <message>
        <source>a name</source>
        <translation>einen Namen</translation>
    </message>
    <message>
        <source>the instance label of a machine a Prometheus server watches</source>
        <translation>das instance-Label eines Rechners, den ein Prometheus-Server beobachtet</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>--instance is for a Prometheus server; %1 is none</source>
        <translation>--instance gilt für einen Prometheus-Server; %1 ist keiner</translation>
    </message>
    <message>
        <source>no hardware found at %1</source>
        <translation>keine Hardware bei %1 gefunden</translation>
    </message>
    <message>
        <source>%1 (see tellvane-sensors --help)</source>
        <translation>%1 (siehe tellvane-sensors --help)</translation>
    </message>
    <message>
        <source>--root and --server name two machines: give one</source>
        <translation>--root und --server nennen zwei Rechner: geben Sie einen an</translation>
    </message>
    <message>
        <source>%1 is no file</source>
        <translation>%1 ist keine Datei</translation>
    </message>
    <message>
        <source>--instance names a machine of a Prometheus server: give it with --server</source>
        <translation>--instance nennt einen Rechner eines Prometheus-Servers: geben Sie es mit --server an</translation>
    </message>
    <message>
        <source>--ca is for an https server: give it with --server</source>
        <translation>--ca gilt für einen https-Server: geben Sie es mit --server an</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: its driver is read through the NVIDIA management library (%2), which is not installed; install the package of your distribution that provides it (on Debian: libnvidia-ml1)</source>
        <translation>die NVIDIA-Grafikkarte bei %1 wird nicht gelistet: ihr Treiber wird über die NVIDIA-Verwaltungsbibliothek (%2) gelesen, die nicht installiert ist; installieren Sie das Paket Ihrer Distribution, das sie enthält (unter Debian: libnvidia-ml1)</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: it is read through the NVIDIA management library, on the live machine only</source>
        <translation>die NVIDIA-Grafikkarte bei %1 wird nicht gelistet: sie wird über die NVIDIA-Verwaltungsbibliothek gelesen, nur auf dem laufenden Rechner</translation>
    </message>
    <message>
        <source>no hardware found below %1</source>
        <translation>keine Hardware unter %1 gefunden</translation>
    </message>
    <message>
        <source>Mem: %s of %s</source>
        <translation>RAM: %s von %s</translation>
    </message>
    <message>
        <source>Net: </source>
        <translation>Netz: </translation>
    </message>
    <message>
        <source>IO: %s</source>
        <translation>E/A: %s</translation>
    </message>
    <message>
        <source>limit %1 (the settings&apos; maximum)</source>
        <translation>Grenze %1 (Maximum der Einstellungen)</translation>
    </message>
    <message>
        <source>limit %1</source>
        <translation>Grenze %1</translation>
    </message>
    <message>
        <source>critical %1</source>
        <translation>kritisch %1</translation>
    </message>
    <message>
        <source>Computer: %s (%s)</source>
        <translation>Rechner: %s (%s)</translation>
    </message>
    <message>
        <source>Computer: %s</source>
        <translation>Rechner: %s</translation>
    </message>
    <message>
        <source>OS: %s (%s)</source>
        <translation>System: %s (%s)</translation>
    </message>
    <message>
        <source>OS: %s</source>
        <translation>System: %s</translation>
    </message>
    <message>
        <source>Users: %s, Processes: %s, Status: %s</source>
        <translation>Benutzer: %s, Prozesse: %s, Status: %s</translation>
    </message>
    <message>
        <source>Week: #%s of %s (%.1n%%)</source>
        <translation>Woche: #%s von %s (%.1n%%)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Error: Incorrect version of BASS</source>
        <translation>Fehler: falsche Version von BASS</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initialize device</source>
        <translation>Fehler: Gerät lässt sich nicht einrichten</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initiate recording</source>
        <translation>Fehler: Aufnahme lässt sich nicht starten</translation>
    </message>
    <message>
        <source>Error: No sound server answers; waiting for it</source>
        <translation>Fehler: Kein Soundserver antwortet; es wird gewartet</translation>
    </message>
    <message>
        <source>libbass.so not found in App folder</source>
        <translation>libbass.so nicht im Programmordner gefunden</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Ton:</translation>
    </message>
    <message>
        <source>Default Input sound device (%1 is missing)</source>
        <translation>Standard-Toneingang (%1 fehlt)</translation>
    </message>
    <message>
        <source>Default Input sound device</source>
        <translation>Standard-Toneingang</translation>
    </message>
    <message>
        <source>Error: The sound server went away; waiting for it</source>
        <translation>Fehler: Der Soundserver ist weg; es wird gewartet</translation>
    </message>
    <message>
        <source>Processor</source>
        <translation>Prozessor</translation>
    </message>
    <message>
        <source>Video card</source>
        <translation>Grafikkarte</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Mem</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Mem %1 of %2 Gb</source>
        <translation>RAM %1 von %2 Gb</translation>
    </message>
    <message>
        <source>Mem %1 Gb</source>
        <translation>RAM %1 Gb</translation>
    </message>
    <message>
        <source>My Computer - Hardware Status</source>
        <translation>Mein Computer - Hardware-Status</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Video Card</source>
        <translation>Grafikkarte</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>&amp;Hide/Show</source>
        <translation>&amp;Verbergen/Zeigen</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Farbschema</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Hell</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Auto-detect</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Minimize To &amp;Tray</source>
        <translation>In den System&amp;bereich minimieren</translation>
    </message>
    <message>
        <source>Minimize On &amp;Close</source>
        <translation>Beim &amp;Schließen minimieren</translation>
    </message>
    <message>
        <source>&amp;Alerts</source>
        <translation>&amp;Warnungen</translation>
    </message>
    <message>
        <source>&amp;Run On Startup</source>
        <translation>Beim &amp;Anmelden starten</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>CPU: All Cores - CCD1 / CCD2</source>
        <translation>CPU: alle Kerne - CCD1 / CCD2</translation>
    </message>
    <message>
        <source>Disk Drives:</source>
        <translation>Laufwerke:</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Zeit: %1</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 bei %2</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Remote Network</source>
        <translation>Entferntes Netz</translation>
    </message>
    <message>
        <source>Speakers</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Headphones</source>
        <translation>Kopfhörer</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Headset</source>
        <translation>Headset</translation>
    </message>
    <message>
        <source>Handset</source>
        <translation>Hörer</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Type: %1<byte value="xd"/>
Enabled: %2<byte value="xd"/>
Ready: %3<byte value="xd"/>
Default: %4<byte value="xd"/>
Loopback: %5<byte value="xd"/>
Flags: #%6</source>
        <translation>Typ: %1<byte value="xd"/>
Aktiv: %2<byte value="xd"/>
Bereit: %3<byte value="xd"/>
Standard: %4<byte value="xd"/>
Loopback: %5<byte value="xd"/>
Flags: #%6</translation>
    </message>
    <message>
        <source>The sensor provider is not connected</source>
        <translation>Der Sensor-Lieferant ist nicht verbunden</translation>
    </message>
    <message>
        <source>The sensor provider lists no hardware.</source>
        <translation>Der Sensor-Lieferant nennt keine Hardware.</translation>
    </message>
    <message>
        <source>The sensors cannot be listed now; every sensor already chosen is kept.</source>
        <translation>Die Sensoren lassen sich jetzt nicht auflisten; jeder schon gewählte Sensor bleibt erhalten.</translation>
    </message>
    <message>
        <source>Welcome to the configuration settings!<byte value="xd"/>
<byte value="xd"/>
First make sure you select all the items in the first column (in bold). Then select the metrics for each of them on the right, according to the field labels. Some of them have additional settings, mainly related to the visual appearance.<byte value="xd"/>
<byte value="xd"/>
If the options are empty, please refer to the Sensors sheet for assistance how to load the kernel&apos;s hardware monitoring drivers, which are actually providing all the sensor information.<byte value="xd"/>
<byte value="xd"/>
Hope you will enjoy using this application! :)</source>
        <translation>Willkommen in den Einstellungen!<byte value="xd"/>
<byte value="xd"/>
Wählen Sie zuerst alle Einträge der ersten Spalte (fett). Wählen Sie dann rechts die Werte für jeden davon, wie die Feldbeschriftungen sagen. Manche haben weitere Einstellungen, vor allem zum Aussehen.<byte value="xd"/>
<byte value="xd"/>
Sind die Listen leer, finden Sie auf der Seite Sensoren Hilfe, wie Sie die Hardware-Überwachungstreiber des Kernels laden, die alle Sensordaten liefern.<byte value="xd"/>
<byte value="xd"/>
Viel Freude mit diesem Programm! :)</translation>
    </message>
    <message>
        <source>If you don&apos;t see any sensors listed above, please make sure that the kernel&apos;s hardware monitoring drivers are loaded (the &quot;sensors-detect&quot; tool finds them). You can download the tools from the link below.</source>
        <translation>Sehen Sie oben keine Sensoren, prüfen Sie, ob die Hardware-Überwachungstreiber des Kernels geladen sind (das Werkzeug &quot;sensors-detect&quot; findet sie). Die Werkzeuge gibt es über den Link unten.</translation>
    </message>
    <message>
        <source>Incorrect version of BASS</source>
        <translation>Falsche Version von BASS</translation>
    </message>
    <message>
        <source>Using default Input sound device</source>
        <translation>Standard-Toneingang wird genutzt</translation>
    </message>
    <message>
        <source>Sound device (Index %1) was not found</source>
        <translation>Tongerät (Index %1) nicht gefunden</translation>
    </message>
    <message>
        <source>Type: %1<byte value="xd"/>
Id: %2<byte value="xd"/>
Owner: %3</source>
        <translation>Typ: %1<byte value="xd"/>
Kennung: %2<byte value="xd"/>
Gehört zu: %3</translation>
    </message>
    <message>
        <source>Id: %1</source>
        <translation>Kennung: %1</translation>
    </message>
    <message>
        <source>This will clear the settings for custom Metric 1?</source>
        <translation>Die Einstellungen für den eigenen Wert 1 leeren?</translation>
    </message>
    <message>
        <source>This will clear the settings for custom Metric 2?</source>
        <translation>Die Einstellungen für den eigenen Wert 2 leeren?</translation>
    </message>
    <message>
        <source>Processor:</source>
        <translation>Prozessor:</translation>
    </message>
    <message>
        <source>Load:</source>
        <translation>Last:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Temperatur:</translation>
    </message>
    <message>
        <source>Maximum Temperature:</source>
        <translation>Höchsttemperatur:</translation>
    </message>
    <message>
        <source>Video Card:</source>
        <translation>Grafikkarte:</translation>
    </message>
    <message>
        <source>Memory:</source>
        <translation>Speicher:</translation>
    </message>
    <message>
        <source>Used:</source>
        <translation>Belegt:</translation>
    </message>
    <message>
        <source>Free:</source>
        <translation>Frei:</translation>
    </message>
    <message>
        <source>Network:</source>
        <translation>Netzwerk:</translation>
    </message>
    <message>
        <source>Upload:</source>
        <translation>Senden:</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Empfangen:</translation>
    </message>
    <message>
        <source>Metric Format:</source>
        <translation>Werteformat:</translation>
    </message>
    <message>
        <source>Mbit / Gbit</source>
        <translation>Mbit / Gbit</translation>
    </message>
    <message>
        <source>bytes / Kb / Mb</source>
        <translation>Bytes / Kb / Mb</translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation>Laufwerke:</translation>
    </message>
    <message>
        <source>Metric:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Metric 2:</source>
        <translation>Wert 2:</translation>
    </message>
    <message>
        <source>Original values</source>
        <translation>Rohwerte</translation>
    </message>
    <message>
        <source>Metric Mode:</source>
        <translation>Darstellung:</translation>
    </message>
    <message>
        <source>Show &amp;1 Disk Diagram with 1 or 2 Metrics</source>
        <translation>&amp;1 Laufwerksdiagramm, 1 oder 2 Werte</translation>
    </message>
    <message>
        <source>Show &amp;4 Disk Bars:</source>
        <translation>&amp;4 Balken:</translation>
    </message>
    <message>
        <source>Delay &amp;Fall-off</source>
        <translation>&amp;Langsam fallen</translation>
    </message>
    <message>
        <source>To monitor system sound activity you have to select a loopback interface (e.g. &quot;Sound Mix&quot;, &quot;What U Hear&quot;). Not all sound cards support it. </source>
        <translation>Um den Systemklang zu beobachten, wählen Sie eine Loopback-Quelle (z. B. &quot;Sound Mix&quot;, &quot;What U Hear&quot;). Nicht jede Soundkarte kann das. </translation>
    </message>
    <message>
        <source>Uses addon BASS library:</source>
        <translation>Nutzt die Zusatzbibliothek BASS:</translation>
    </message>
    <message>
        <source>List of Hardware and Sensor data received from the system:</source>
        <translation>Hardware und Sensordaten, wie das System sie liefert:</translation>
    </message>
    <message>
        <source>Download from:</source>
        <translation>Herunterladen von:</translation>
    </message>
    <message>
        <source>Custom Metrics:</source>
        <translation>Eigene Werte:</translation>
    </message>
    <message>
        <source>You can select up to 2 additional metrics from the tree on the left to be monitored on main windows.</source>
        <translation>Sie können bis zu 2 weitere Werte aus dem Baum links wählen, die das Hauptfenster zeigt.</translation>
    </message>
    <message>
        <source>Metric 1:</source>
        <translation>Wert 1:</translation>
    </message>
    <message>
        <source>These features are EXPERIMENTAL and may not work properly:</source>
        <translation>Diese Funktionen sind EXPERIMENTELL und funktionieren eventuell nicht richtig:</translation>
    </message>
    <message>
        <source>Add ACRYLIC-BLUR-BEHIND support</source>
        <translation>ACRYLIC-BLUR-BEHIND unterstützen</translation>
    </message>
    <message>
        <source>To control the setting go to your desktop&apos;s settings -&gt; Desktop Effects -&gt; Blur:</source>
        <translation>Die Einstellung liegt in den Einstellungen der Arbeitsumgebung -&gt; Arbeitsflächen-Effekte -&gt; Verwischen:</translation>
    </message>
    <message>
        <source>Add ACCENT-COLOR-BACKGROUND support</source>
        <translation>ACCENT-COLOR-BACKGROUND unterstützen</translation>
    </message>
    <message>
        <source>Show Utilization Bars (CPU load) for all CPU cores </source>
        <translation>Auslastungsbalken (CPU-Last) für alle CPU-Kerne zeigen </translation>
    </message>
    <message>
        <source>This option will add two more CPU Load diagrams (for CCD1 and CCD2) with bars for each CPU core to show the current load. Please note that no historical information will be shown.</source>
        <translation>Diese Option fügt zwei weitere CPU-Last-Diagramme (für CCD1 und CCD2) mit einem Balken je CPU-Kern für die aktuelle Last hinzu. Ein Verlauf wird dabei nicht gezeigt.</translation>
    </message>
    <message>
        <source>Auto-Detect color theme will automatically adjust this Application colors to follow the desktop&apos;s global setting: Appearance -&gt; Colors -&gt; Color scheme  [Light or Dark]</source>
        <translation>Das automatische Farbschema folgt mit den Farben dieses Programms der globalen Einstellung der Arbeitsumgebung: Erscheinungsbild -&gt; Farben -&gt; Farbschema  [Hell oder Dunkel]</translation>
    </message>
    <message>
        <source>Transparent color theme will require at least one of the above &quot;Add ...&quot; options to be activated.</source>
        <translation>Das transparente Farbschema braucht mindestens eine der obigen Optionen &quot;... unterstützen&quot;.</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Machine to watch:</source>
        <translation>Beobachteter Rechner:</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>dieser Rechner</translation>
    </message>
    <message>
        <source>Leave it empty to watch this computer. To watch another machine, give the address of the Prometheus node_exporter it runs: http://HOST:PORT or https://HOST:PORT (port 9100 when left out). A user name and password for it are read from your ~/.netrc. After OK the sensors and every diagram come from that machine.</source>
        <translation>Leer lassen, um diesen Rechner zu beobachten. Für einen anderen Rechner geben Sie die Adresse des Prometheus node_exporter an, der dort läuft: http://HOST:PORT oder https://HOST:PORT (Port 9100, wenn keiner angegeben ist). Benutzername und Passwort dafür werden aus Ihrer ~/.netrc gelesen. Nach OK kommen die Sensoren und jedes Diagramm von jenem Rechner.</translation>
    </message>
    <message>
        <source>Certificate authority file (https, optional):</source>
        <translation>Datei der Zertifizierungsstelle (https, optional):</translation>
    </message>
    <message>
        <source>the system&apos;s certificates</source>
        <translation>die Zertifikate des Systems</translation>
    </message>
    <message>
        <source>Instance (a Prometheus server watches several machines):</source>
        <translation>Instanz (ein Prometheus-Server beobachtet mehrere Rechner):</translation>
    </message>
    <message>
        <source>The address of a Prometheus server lists here the node_exporters it watches; its diagrams then start with the last 100 seconds.</source>
        <translation>Die Adresse eines Prometheus-Servers listet hier die node_exporter, die er beobachtet; seine Diagramme beginnen dann mit den letzten 100 Sekunden.</translation>
    </message>
    <message>
        <source>Asking %1 what it is…</source>
        <translation>%1 wird gefragt, was es ist…</translation>
    </message>
    <message>
        <source>A node_exporter: the machine it runs on is shown.</source>
        <translation>Ein node_exporter: der Rechner, auf dem er läuft, wird gezeigt.</translation>
    </message>
    <message>
        <source>The machine cannot be reached: %1</source>
        <translation>Der Rechner ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The Prometheus server does not list its machines: %1</source>
        <translation>Der Prometheus-Server listet seine Rechner nicht: %1</translation>
    </message>
    <message>
        <source>down: %1</source>
        <translation>aus: %1</translation>
    </message>
    <message>
        <source>%1 (not watched by the server)</source>
        <translation>%1 (vom Server nicht beobachtet)</translation>
    </message>
    <message>
        <source>The Prometheus server watches no node_exporter.</source>
        <translation>Der Prometheus-Server beobachtet keinen node_exporter.</translation>
    </message>
    <message>
        <source>A Prometheus server: choose the machine to show. Its diagrams start with the last 100 seconds.</source>
        <translation>Ein Prometheus-Server: wählen Sie den Rechner, der gezeigt wird. Seine Diagramme beginnen mit den letzten 100 Sekunden.</translation>
    </message>
    <message>
        <source>The values travel unencrypted over http://: beyond your own network, use https://. A password from ~/.netrc is sent only over https://.</source>
        <translation>Die Werte reisen über http:// unverschlüsselt: außerhalb Ihres eigenen Netzes nutzen Sie https://. Ein Passwort aus ~/.netrc wird nur über https:// gesendet.</translation>
    </message>
    <message>
        <source>Memory metric settings for User and Free cannot be the same.</source>
        <translation>Die Speicherwerte für Belegt und Frei dürfen nicht gleich sein.</translation>
    </message>
    <message>
        <source>Network metric settings for Upload and Download cannot be the same.</source>
        <translation>Die Netzwerkwerte für Senden und Empfangen dürfen nicht gleich sein.</translation>
    </message>
    <message>
        <source>Disk metric settings cannot be the same. Metric 2 is optional.</source>
        <translation>Die Laufwerkswerte dürfen nicht gleich sein. Wert 2 ist optional.</translation>
    </message>
    <message>
        <source>The machine&apos;s address cannot be used: %1.</source>
        <translation>Die Adresse des Rechners ist nicht verwendbar: %1.</translation>
    </message>
    <message>
        <source>The Prometheus server watches no node_exporter: there is no machine to show.</source>
        <translation>Der Prometheus-Server beobachtet keinen node_exporter: es gibt keinen Rechner zu zeigen.</translation>
    </message>
    <message>
        <source>The instance %1 is not watched by the Prometheus server.</source>
        <translation>Die Instanz %1 wird vom Prometheus-Server nicht beobachtet.</translation>
    </message>
    <message>
        <source>Boost: %1</source>
        <translation>Verstärkung: %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Unable to open %1 in a web browser</source>
        <translation>%1 lässt sich nicht im Webbrowser öffnen</translation>
    </message>
    <message>
        <source>the host name is not known</source>
        <translation>der Hostname ist unbekannt</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>die Verbindung wurde abgelehnt</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>keine Antwort in der Zeit</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>dem Zertifikat des Servers wird nicht vertraut</translation>
    </message>
    <message>
        <source>the TLS connection failed</source>
        <translation>die TLS-Verbindung schlug fehl</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>die CA-Datei ist nicht lesbar</translation>
    </message>
    <message>
        <source>only http:// and https:// are served</source>
        <translation>nur http:// und https:// werden bedient</translation>
    </message>
    <message>
        <source>the server closed the connection without an answer</source>
        <translation>der Server schloss die Verbindung ohne Antwort</translation>
    </message>
    <message>
        <source>the answer&apos;s compression is broken</source>
        <translation>die Kompression der Antwort ist defekt</translation>
    </message>
    <message>
        <source>the HTTP client library (%1) is not installed</source>
        <translation>die HTTP-Bibliothek (%1) ist nicht installiert</translation>
    </message>
    <message>
        <source>the HTTP client could not start</source>
        <translation>der HTTP-Client konnte nicht starten</translation>
    </message>
    <message>
        <source>the answer is larger than %1 MiB</source>
        <translation>die Antwort ist größer als %1 MiB</translation>
    </message>
    <message>
        <source>the server refused the user name and password (401; they are read from ~/.netrc)</source>
        <translation>der Server lehnte Benutzername und Passwort ab (401; sie stammen aus ~/.netrc)</translation>
    </message>
    <message>
        <source>the server asks for a user name and password (401), which are sent only over https://</source>
        <translation>der Server verlangt Benutzername und Passwort (401), die nur über https:// gesendet werden</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>der Server antwortete %1</translation>
    </message>
    <message>
        <source>the server answered %1: %2</source>
        <translation>der Server antwortete %1: %2</translation>
    </message>
    <message>
        <source>no answer yet</source>
        <translation>noch keine Antwort</translation>
    </message>
    <message>
        <source>The machine %1 has not answered yet</source>
        <translation>Der Rechner %1 hat noch nicht geantwortet</translation>
    </message>
    <message>
        <source>The machine %1 cannot be reached: %2</source>
        <translation>Der Rechner %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no address of a node_exporter: give http:// or https://</source>
        <translation>&quot;%1&quot; ist keine Adresse eines node_exporter: geben Sie http:// oder https:// an</translation>
    </message>
    <message>
        <source>the address holds a user name: user names and passwords are read from ~/.netrc</source>
        <translation>die Adresse enthält einen Benutzernamen: Benutzernamen und Passwörter kommen aus ~/.netrc</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host</source>
        <translation>&quot;%1&quot; ist kein Host</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host and port</source>
        <translation>&quot;%1&quot; ist kein Host mit Port</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host name</source>
        <translation>&quot;%1&quot; ist kein Hostname</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no port</source>
        <translation>&quot;%1&quot; ist kein Port</translation>
    </message>
    <message>
        <source>the address&apos;s path holds a blank or a letter outside ASCII</source>
        <translation>der Pfad der Adresse enthält ein Leerzeichen oder ein Zeichen außerhalb von ASCII</translation>
    </message>
    <message>
        <source>cannot be reached</source>
        <translation>nicht erreichbar</translation>
    </message>
    <message>
        <source>the answer is no metrics text (%1)</source>
        <translation>die Antwort ist kein Metriktext (%1)</translation>
    </message>
    <message>
        <source>The server &quot;%1&quot; cannot be used: %2</source>
        <translation>Der Server &quot;%1&quot; ist nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>the answer is no JSON</source>
        <translation>die Antwort ist kein JSON</translation>
    </message>
    <message>
        <source>the server answers: %1</source>
        <translation>der Server antwortet: %1</translation>
    </message>
    <message>
        <source>the answer is no answer of a Prometheus server</source>
        <translation>die Antwort stammt nicht von einem Prometheus-Server</translation>
    </message>
    <message>
        <source>the answer lists no targets</source>
        <translation>die Antwort nennt keine Ziele</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>it watches no node_exporter</source>
        <translation>er beobachtet keinen node_exporter</translation>
    </message>
    <message>
        <source>The Prometheus server at %1 watches no node_exporter</source>
        <translation>Der Prometheus-Server bei %1 beobachtet keinen node_exporter</translation>
    </message>
    <message>
        <source>not watched by the Prometheus server at %1</source>
        <translation>vom Prometheus-Server bei %1 nicht beobachtet</translation>
    </message>
    <message>
        <source>The instance %1 is not watched by the Prometheus server at %2</source>
        <translation>Die Instanz %1 wird vom Prometheus-Server bei %2 nicht beobachtet</translation>
    </message>
    <message>
        <source>its last scrape failed</source>
        <translation>seine letzte Abfrage schlug fehl</translation>
    </message>
    <message>
        <source>The instance %1 is down: %2</source>
        <translation>Die Instanz %1 ist aus: %2</translation>
    </message>
    <message>
        <source>newest sample %1 s old</source>
        <translation>neuester Wert %1 s alt</translation>
    </message>
    <message>
        <source>there is no session bus</source>
        <translation>es gibt keinen Sitzungsbus</translation>
    </message>
    <message>
        <source>alerts are shown on the window only: the desktop&apos;s notification service does not answer (%1)</source>
        <translation>Warnungen erscheinen nur im Fenster: der Benachrichtigungsdienst der Arbeitsumgebung antwortet nicht (%1)</translation>
    </message>
    <message>
        <source>The sensors are being read…</source>
        <translation>Die Sensoren werden gelesen…</translation>
    </message>
    <message>
        <source>no lock can be had for the settings file (%1): nothing keeps a second gadget from writing it</source>
        <translation>für die Einstellungsdatei lässt sich keine Sperre anlegen (%1): nichts hindert ein zweites Gadget daran, sie zu schreiben</translation>
    </message>
    <message>
        <source>the job of a Prometheus server&apos;s instance, where several jobs watch it</source>
        <translation>der Job einer Instanz eines Prometheus-Servers, wo mehrere Jobs sie beobachten</translation>
    </message>
    <message>
        <source>watched under several jobs: %1</source>
        <translation>von mehreren Jobs beobachtet: %1</translation>
    </message>
    <message>
        <source>The instance %1 is watched under several jobs (%2): choose one in the settings</source>
        <translation>Die Instanz %1 wird von mehreren Jobs beobachtet (%2): wählen Sie einen in den Einstellungen</translation>
    </message>
    <message>
        <source>Several jobs watch %1: choose the one to show.</source>
        <translation>Mehrere Jobs beobachten %1: wählen Sie den, der gezeigt werden soll.</translation>
    </message>
    <message>
        <source>Choose the machine to show: several jobs watch its instance.</source>
        <translation>Wählen Sie die Maschine, die gezeigt werden soll: mehrere Jobs beobachten ihre Instanz.</translation>
    </message>
    <message>
        <source>the instance %1 is watched under several jobs (%2): give one with --job</source>
        <translation>die Instanz %1 wird von mehreren Jobs beobachtet (%2): geben Sie einen mit --job an</translation>
    </message>
    <message>
        <source>--job names the job of an instance: give it with --instance</source>
        <translation>--job nennt den Job einer Instanz: geben Sie ihn mit --instance an</translation>
    </message>
    <message>
        <source>a %1 line without a metric name</source>
        <translation>eine %1-Zeile ohne Metriknamen</translation>
    </message>
    <message>
        <source>an unknown metric type &quot;%1&quot;</source>
        <translation>ein unbekannter Metriktyp &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a sample without a metric name</source>
        <translation>ein Messwert ohne Metriknamen</translation>
    </message>
    <message>
        <source>a label without a name</source>
        <translation>ein Label ohne Namen</translation>
    </message>
    <message>
        <source>label %1 without &quot;=&quot;</source>
        <translation>Label %1 ohne &quot;=&quot;</translation>
    </message>
    <message>
        <source>label %1 without a properly quoted value</source>
        <translation>Label %1 ohne richtig in Anführungszeichen gesetzten Wert</translation>
    </message>
    <message>
        <source>a value that is no number: &quot;%1&quot;</source>
        <translation>ein Wert, der keine Zahl ist: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a timestamp that is no integer: &quot;%1&quot;</source>
        <translation>ein Zeitstempel, der keine ganze Zahl ist: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>text after the timestamp</source>
        <translation>Text nach dem Zeitstempel</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>Zeile %1 ist länger als %2 Bytes</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the answer holds no %1</source>
        <translation>die Antwort enthält kein %1</translation>
    </message>
    <message>
        <source>a sample of the answer is no sample</source>
        <translation>ein Messwert der Antwort ist kein Messwert</translation>
    </message>
    <message>
        <source>no steps asked for</source>
        <translation>keine Schritte angefragt</translation>
    </message>
    <message>
        <source>a series of the answer is no series</source>
        <translation>eine Reihe der Antwort ist keine Reihe</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>verbinde</translation>
    </message>
    <message>
        <source>up</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>down</source>
        <translation>ausgefallen</translation>
    </message>
    <message>
        <source>Desktop Effects</source>
        <translation>Arbeitsflächen-Effekte</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>Blurs what lies behind windows</source>
        <translation>Verwischt, was hinter Fenstern liegt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Akzentfarbe</translation>
    </message>
    <message>
        <source>Apply accent color to title bars and</source>
        <translation>Akzentfarbe für Titelleisten und</translation>
    </message>
    <message>
        <source>window borders</source>
        <translation>Fensterrahmen verwenden</translation>
    </message>
    <message>
        <source>byte</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Kb</source>
        <translation>Kb</translation>
    </message>
    <message>
        <source>Mb</source>
        <translation>Mb</translation>
    </message>
    <message>
        <source>Gb</source>
        <translation>Gb</translation>
    </message>
    <message>
        <source>Tb</source>
        <translation>Tb</translation>
    </message>
    <message>
        <source>bit</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bit/s</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>Kbit/s</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbit/s</translation>
    </message>
    <message>
        <source>Gbps</source>
        <translation>Gbit/s</translation>
    </message>
    <message>
        <source>Tbps</source>
        <translation>Tbit/s</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>MHz</source>
        <translation>MHz</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>U/min</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>L/h</source>
        <translation>l/h</translation>
    </message>
    <message>
        <source>/s</source>
        <translation>/s</translation>
    </message>
    <message>
        <source>The first column is already chosen for this computer: check it, and change what you like.</source>
        <translation>Die erste Spalte ist für diesen Computer schon gewählt: Prüfen Sie sie und ändern Sie, was Sie möchten.</translation>
    </message>
    <message>
        <source>the transfer was ended</source>
        <translation>die Übertragung wurde beendet</translation>
    </message>
    <message>
        <source>the answer ended early</source>
        <translation>die Antwort brach vorzeitig ab</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not HTTP</source>
        <translation>die Antwort des Servers ist kein HTTP</translation>
    </message>
    <message>
        <source>the answer is no answer of an Alertmanager</source>
        <translation>die Antwort stammt nicht von einem Alertmanager</translation>
    </message>
    <message>
        <source>--fleet is for a Prometheus server; %1 is none</source>
        <translation>--fleet gilt einem Prometheus-Server; %1 ist keiner</translation>
    </message>
    <message>
        <source>Usage: tellvane-sensors [--root DIR | --server URL [--ca FILE] [--instance NAME [--job JOB] | --fleet]]
Lists every hardware item and sensor the gadget can show, with identifiers,
types and current values (two samples a second apart, so that rates show).

  --root DIR       read the machine&apos;s file tree below DIR (a captured /proc and /sys)
  --server URL     read another machine&apos;s node_exporter (http://HOST:PORT, https://...);
                   a Prometheus server&apos;s address lists the instances it watches
  --instance NAME  with a Prometheus server: read that instance (as its targets name it)
  --job JOB        with --instance: the job that watches it, where several do
  --fleet          with a Prometheus server: every machine it watches, a line each,
                   worst first, tab-separated after a header line
  --ca FILE        check an https server&apos;s certificate against this CA, not the system&apos;s
  -h, --help       show this text
  --version        show the version

Exit status: 0 listed, 1 nothing could be listed, 2 a wrong option, root or address.
</source>
        <translation>Aufruf: tellvane-sensors [--root ORDNER | --server URL [--ca DATEI] [--instance NAME [--job JOB] | --fleet]]
Listet jedes Hardware-Teil und jeden Sensor, den das Gadget zeigen kann, mit Kennungen,
Typen und aktuellen Werten (zwei Messungen im Abstand einer Sekunde, damit Raten erscheinen).

  --root ORDNER    den Dateibaum des Rechners unter ORDNER lesen (ein erfasstes /proc und /sys)
  --server URL     den node_exporter eines anderen Rechners lesen (http://HOST:PORT, https://...);
                   die Adresse eines Prometheus-Servers listet die Instanzen, die er beobachtet
  --instance NAME  mit einem Prometheus-Server: diese Instanz lesen (wie seine Ziele sie nennen)
  --job JOB        mit --instance: der Job, der sie beobachtet, wo mehrere es tun
  --fleet          mit einem Prometheus-Server: jeder Rechner, den er beobachtet, eine Zeile je Rechner,
                   der schlechteste zuerst, durch Tabulatoren getrennt, nach einer Kopfzeile
  --ca DATEI       das Zertifikat eines https-Servers gegen diese CA prüfen, nicht gegen die des Systems
  -h, --help       diesen Text zeigen
  --version        die Version zeigen

Rückgabewert: 0 gelistet, 1 nichts konnte gelistet werden, 2 falsche Option, Wurzel oder Adresse.
</translation>
    </message>
    <message>
        <source>--fleet lists every machine of the server: give it without --instance</source>
        <translation>--fleet listet jeden Rechner des Servers: ohne --instance angeben</translation>
    </message>
    <message>
        <source>--fleet lists a Prometheus server&apos;s machines: give it with --server</source>
        <translation>--fleet listet die Rechner eines Prometheus-Servers: mit --server angeben</translation>
    </message>
    <message>
        <source>%1 is no Prometheus server</source>
        <translation>%1 ist kein Prometheus-Server</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Hottest</source>
        <translation>Heißester</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Empfang</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 T %2 h</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Alerts of no machine</source>
        <translation>Warnungen ohne Rechner</translation>
    </message>
    <message>
        <source>stale</source>
        <translation>veraltet</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>silenced</source>
        <translation>stummgeschaltet</translation>
    </message>
    <message>
        <source>Instance %1, job %2. Return opens it in a gadget of its own.</source>
        <translation>Instanz %1, Job %2. Die Eingabetaste öffnet ihn in einem eigenen Gadget.</translation>
    </message>
    <message>
        <source>Fleet - Hardware Status</source>
        <translation>Flotte - Hardware-Status</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Asking %1…</source>
        <translation>Frage %1…</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2. The rows show its last numbers.</source>
        <translation>%1 kann nicht gelesen werden: %2. Die Zeilen zeigen seine letzten Werte.</translation>
    </message>
    <message>
        <source>%1: machines %2, alerts firing %3</source>
        <translation>%1: Rechner %2, aktive Warnungen %3</translation>
    </message>
    <message>
        <source>The Alertmanager cannot be read: %1</source>
        <translation>Der Alertmanager kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>&amp;Fleet…</source>
        <translation>F&amp;lotte…</translation>
    </message>
    <message>
        <source>the fleet</source>
        <translation>die Flotte</translation>
    </message>
    <message>
        <source>The fleet is that of a Prometheus server: choose one as the machine to show (Settings, Machine).</source>
        <translation>Die Flotte ist die eines Prometheus-Servers: wählen Sie einen als gezeigten Rechner (Einstellungen, Rechner).</translation>
    </message>
    <message>
        <source>Asking %1 whether it is a Prometheus server.</source>
        <translation>Frage %1, ob er ein Prometheus-Server ist.</translation>
    </message>
    <message>
        <source>Only a Prometheus server has a fleet: %1.</source>
        <translation>Nur ein Prometheus-Server hat eine Flotte: %1.</translation>
    </message>
    <message>
        <source>Every machine %1 watches, a row each.</source>
        <translation>Jeder Rechner, den %1 beobachtet, eine Zeile je Rechner.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>Resolved: %1 on %2</source>
        <translation>Behoben: %1 auf %2</translation>
    </message>
    <message>
        <source>The gadget for %1 could not be started.</source>
        <translation>Das Gadget für %1 konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>Tellvane::Tellvane</name>
    <message>
        <source>cannot be shown</source>
        <translation>nicht darstellbar</translation>
    </message>
</context>
</TS>
