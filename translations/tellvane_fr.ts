<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Tellvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs %2: %3</source>
        <translation>%1 attend %2 : %3</translation>
    </message>
    <message>
        <source>%1 needs %2, and the one given is empty</source>
        <translation>%1 attend %2, et celui donné est vide</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>%1 holds neither proc nor sys: give the root of a machine&apos;s file tree</source>
        <translation>%1 ne contient ni proc ni sys : indiquez la racine de l&apos;arborescence de fichiers d&apos;une machine</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>&amp;Tout réinitialiser</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Monitors</source>
        <translation>Moniteurs</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Capteurs</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Expérimental</translation>
    </message>
    <message>
        <source>Sync All &amp;Metrics</source>
        <translation>Aligner les &amp;mesures</translation>
    </message>
    <message>
        <source>Select Metric &amp;1</source>
        <translation>Mesure &amp;1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Select Metric &amp;2</source>
        <translation>Mesure &amp;2</translation>
    </message>
    <message>
        <source>running as a native Wayland client: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray; with XWayland (DISPLAY set) all of this works</source>
        <translation>fonctionne comme client Wayland natif : la fenêtre ne peut pas rester au premier plan, n&apos;est pas placée à sa position enregistrée (et sa position n&apos;est pas enregistrée), et n&apos;a une icône dans la zone de notification que là où le bureau en offre une ; avec XWayland (DISPLAY défini) tout cela fonctionne</translation>
    </message>
    <message>
        <source>running as a native Wayland client, as QT_QPA_PLATFORM asks: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray</source>
        <translation>fonctionne comme client Wayland natif, comme le demande QT_QPA_PLATFORM : la fenêtre ne peut pas rester au premier plan, n&apos;est pas placée à sa position enregistrée (et sa position n&apos;est pas enregistrée), et n&apos;a une icône dans la zone de notification que là où le bureau en offre une</translation>
    </message>
    <message>
        <source>no X display to show the window on: QT_QPA_PLATFORM is xcb and DISPLAY is not set</source>
        <translation>aucun écran X où afficher la fenêtre : QT_QPA_PLATFORM vaut xcb et DISPLAY n&apos;est pas défini</translation>
    </message>
    <message>
        <source>this Wayland session offers no XWayland display (DISPLAY is not set) and Qt&apos;s Wayland platform is not installed (on Debian: qt6-wayland)</source>
        <translation>cette session Wayland n&apos;offre pas d&apos;écran XWayland (DISPLAY n&apos;est pas défini) et la plateforme Wayland de Qt n&apos;est pas installée (sous Debian : qt6-wayland)</translation>
    </message>
    <message>
        <source>no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set (start it in a desktop session)</source>
        <translation>aucun écran où afficher la fenêtre : ni DISPLAY ni WAYLAND_DISPLAY n&apos;est défini (lancez-le dans une session de bureau)</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>limite</translation>
    </message>
    <message>
        <source>critical</source>
        <translation>critique</translation>
    </message>
    <message>
        <source>Hello! Looks like &quot;%1&quot; has not been configured yet. Do you want to do it now?<byte value="xd"/>
<byte value="xd"/>
If you choose &quot;No&quot; now, you can always do it later from the Menu | Settings.</source>
        <translation>Bonjour ! &quot;%1&quot; ne semble pas encore configuré. Voulez-vous le faire maintenant ?<byte value="xd"/>
<byte value="xd"/>
Si vous choisissez &quot;Non&quot; maintenant, vous pourrez toujours le faire plus tard depuis Menu | Paramètres.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit %1?</source>
        <translation>Voulez-vous vraiment quitter %1 ?</translation>
    </message>
    <message>
        <source>About: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Disclaimer: This program reads its sensors from the kernel&apos;s hardware monitoring drivers. You can download their tools from the link provided in the Settings dialog.<byte value="xd"/>
<byte value="xd"/>
Version %3<byte value="xd"/>
Licence: MIT<byte value="xd"/>
Settings file: %4</source>
        <translation>À propos : %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Avertissement : ce programme lit ses capteurs dans les pilotes de surveillance matérielle du noyau. Vous pouvez télécharger leurs outils depuis le lien donné dans la boîte de dialogue Paramètres.<byte value="xd"/>
<byte value="xd"/>
Version %3<byte value="xd"/>
Licence : MIT<byte value="xd"/>
Fichier de paramètres : %4</translation>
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
        <translation>Usage : tellvane [--settings FICHIER] [--root DOSSIER]
Montre d&apos;un coup d&apos;œil le matériel de cet ordinateur : processeur, carte graphique, mémoire,
réseau, disques, deux mesures de votre choix, l&apos;horloge et le spectre d&apos;une entrée son.

  --settings FICHIER  garder les paramètres dans FICHIER : un gadget par machine surveillée
  --root DOSSIER      montrer la machine dont l&apos;arborescence (un /proc et un /sys capturés) est sous DOSSIER
  -h, --help          afficher ce texte
  --version           afficher la version

Les paramètres sont gardés dans tellvane.ini à côté du programme si ce fichier existe ou si le
dossier du programme est modifiable hors de /usr (une copie portable), sinon dans
$XDG_CONFIG_HOME/tellvane/tellvane.ini (~/.config s&apos;il n&apos;est pas défini). Un gadget qui montre une
arborescence (--root) sans --settings garde son propre fichier dans le dossier trees/ à côté de celui-ci.
Un second lancement amène le gadget en cours au premier plan.
</translation>
    </message>
    <message>
        <source>%1 (see tellvane --help)</source>
        <translation>%1 (voir tellvane --help)</translation>
    </message>
    <message>
        <source>the X display %1 does not answer</source>
        <translation>l&apos;écran X %1 ne répond pas</translation>
    </message>
    <message>
        <source>another gadget (process %1) runs on %2 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>un autre gadget (processus %1) tourne sur %2 mais ne répond pas ; un second sur le même fichier écraserait ses paramètres, aucun n&apos;est donc lancé</translation>
    </message>
    <message>
        <source>another gadget runs on %1 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>un autre gadget tourne sur %1 mais ne répond pas ; un second sur le même fichier écraserait ses paramètres, aucun n&apos;est donc lancé</translation>
    </message>
    <message>
        <source>another copy holds this settings file but does not answer; starting anyway</source>
        <translation>une autre copie tient ce fichier de paramètres mais ne répond pas ; lancement quand même</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>the root of a machine&apos;s file tree</source>
        <translation>la racine de l&apos;arborescence de fichiers d&apos;une machine</translation>
    </message>
    <message>
        <source>an address</source>
        <translation>une adresse</translation>
    </message>
    <message>
        <source>http://HOST:PORT of a node_exporter or a Prometheus server</source>
        <translation>http://HÔTE:PORT d&apos;un node_exporter ou d&apos;un serveur Prometheus</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>un fichier</translation>
    </message>
    <message>
        <source>the settings file to use</source>
        <translation>le fichier de paramètres à utiliser</translation>
    </message>
    <message>
        <source>the certificate authority an https server&apos;s certificate is checked against</source>
        <translation>l&apos;autorité de certification contre laquelle le certificat d&apos;un serveur https est vérifié</translation>
    </message>
    <message>
        <source>a name</source>
        <translation>un nom</translation>
    </message>
    <message>
        <source>the instance label of a machine a Prometheus server watches</source>
        <translation>l&apos;étiquette instance d&apos;une machine surveillée par un serveur Prometheus</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>--instance is for a Prometheus server; %1 is none</source>
        <translation>--instance concerne un serveur Prometheus ; %1 n&apos;en est pas un</translation>
    </message>
    <message>
        <source>no hardware found at %1</source>
        <translation>aucun matériel trouvé à %1</translation>
    </message>
    <message>
        <source>%1 (see tellvane-sensors --help)</source>
        <translation>%1 (voir tellvane-sensors --help)</translation>
    </message>
    <message>
        <source>--root and --server name two machines: give one</source>
        <translation>--root et --server désignent deux machines : indiquez-en une</translation>
    </message>
    <message>
        <source>%1 is no file</source>
        <translation>%1 n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>--instance names a machine of a Prometheus server: give it with --server</source>
        <translation>--instance désigne une machine d&apos;un serveur Prometheus : donnez-le avec --server</translation>
    </message>
    <message>
        <source>--ca is for an https server: give it with --server</source>
        <translation>--ca concerne un serveur https : donnez-le avec --server</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: its driver is read through the NVIDIA management library (%2), which is not installed; install the package of your distribution that provides it (on Debian: libnvidia-ml1)</source>
        <translation>la carte graphique NVIDIA en %1 n&apos;est pas listée : son pilote est lu par la bibliothèque de gestion NVIDIA (%2), qui n&apos;est pas installée ; installez le paquet de votre distribution qui la fournit (sous Debian : libnvidia-ml1)</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: it is read through the NVIDIA management library, on the live machine only</source>
        <translation>la carte graphique NVIDIA en %1 n&apos;est pas listée : elle est lue par la bibliothèque de gestion NVIDIA, sur la machine en marche seulement</translation>
    </message>
    <message>
        <source>no hardware found below %1</source>
        <translation>aucun matériel trouvé sous %1</translation>
    </message>
    <message>
        <source>Mem: %s of %s</source>
        <translation>Mém. : %s sur %s</translation>
    </message>
    <message>
        <source>Net: </source>
        <translation>Rés. : </translation>
    </message>
    <message>
        <source>IO: %s</source>
        <translation>E/S : %s</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>limit %1 (the settings&apos; maximum)</source>
        <translation>limite %1 (le maximum des paramètres)</translation>
    </message>
    <message>
        <source>limit %1</source>
        <translation>limite %1</translation>
    </message>
    <message>
        <source>critical %1</source>
        <translation>critique %1</translation>
    </message>
    <message>
        <source>Computer: %s (%s)</source>
        <translation>Ordinateur : %s (%s)</translation>
    </message>
    <message>
        <source>Computer: %s</source>
        <translation>Ordinateur : %s</translation>
    </message>
    <message>
        <source>OS: %s (%s)</source>
        <translation>SE : %s (%s)</translation>
    </message>
    <message>
        <source>OS: %s</source>
        <translation>SE : %s</translation>
    </message>
    <message>
        <source>Users: %s, Processes: %s, Status: %s</source>
        <translation>Utilisateurs : %s, processus : %s, état : %s</translation>
    </message>
    <message>
        <source>Week: #%s of %s (%.1n%%)</source>
        <translation>Semaine : #%s sur %s (%.1n%%)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Réception</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>Error: Incorrect version of BASS</source>
        <translation>Erreur : version de BASS incorrecte</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initialize device</source>
        <translation>Erreur : impossible d&apos;initialiser le périphérique</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initiate recording</source>
        <translation>Erreur : impossible de lancer l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Error: No sound server answers; waiting for it</source>
        <translation>Erreur : aucun serveur de son ne répond ; en attente</translation>
    </message>
    <message>
        <source>libbass.so not found in App folder</source>
        <translation>libbass.so introuvable dans le dossier de l&apos;application</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Default Input sound device (%1 is missing)</source>
        <translation>Entrée son par défaut (%1 est absente)</translation>
    </message>
    <message>
        <source>Default Input sound device</source>
        <translation>Entrée son par défaut</translation>
    </message>
    <message>
        <source>Error: The sound server went away; waiting for it</source>
        <translation>Erreur : le serveur de son a disparu ; en attente</translation>
    </message>
    <message>
        <source>Processor</source>
        <translation>Processeur</translation>
    </message>
    <message>
        <source>Video card</source>
        <translation>Carte graphique</translation>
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
        <translation>Mém.</translation>
    </message>
    <message>
        <source>Mem %1 of %2 Gb</source>
        <translation>Mém. %1 sur %2 Gb</translation>
    </message>
    <message>
        <source>Mem %1 Gb</source>
        <translation>Mém. %1 Gb</translation>
    </message>
    <message>
        <source>My Computer - Hardware Status</source>
        <translation>Mon ordinateur - État du matériel</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Video Card</source>
        <translation>Carte graphique</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>&amp;Hide/Show</source>
        <translation>&amp;Masquer/Afficher</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Thème</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Clair</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Sombre</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparent</translation>
    </message>
    <message>
        <source>&amp;Auto-detect</source>
        <translation>&amp;Détection auto</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Minimize To &amp;Tray</source>
        <translation>Réduire dans la &amp;zone de notification</translation>
    </message>
    <message>
        <source>Minimize On &amp;Close</source>
        <translation>Réduire à la &amp;fermeture</translation>
    </message>
    <message>
        <source>&amp;Alerts</source>
        <translation>&amp;Alertes</translation>
    </message>
    <message>
        <source>&amp;Run On Startup</source>
        <translation>&amp;Lancer au démarrage</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Paramètres...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;À propos...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>CPU: All Cores - CCD1 / CCD2</source>
        <translation>CPU : tous les cœurs - CCD1 / CCD2</translation>
    </message>
    <message>
        <source>Disk Drives:</source>
        <translation>Disques :</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Heure : %1</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Remote Network</source>
        <translation>Réseau distant</translation>
    </message>
    <message>
        <source>Speakers</source>
        <translation>Haut-parleurs</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Headphones</source>
        <translation>Casque</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Headset</source>
        <translation>Micro-casque</translation>
    </message>
    <message>
        <source>Handset</source>
        <translation>Combiné</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Numérique</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Type: %1<byte value="xd"/>
Enabled: %2<byte value="xd"/>
Ready: %3<byte value="xd"/>
Default: %4<byte value="xd"/>
Loopback: %5<byte value="xd"/>
Flags: #%6</source>
        <translation>Type : %1<byte value="xd"/>
Activé : %2<byte value="xd"/>
Prêt : %3<byte value="xd"/>
Par défaut : %4<byte value="xd"/>
Bouclage : %5<byte value="xd"/>
Indicateurs : #%6</translation>
    </message>
    <message>
        <source>The sensor provider is not connected</source>
        <translation>Le fournisseur de capteurs n&apos;est pas connecté</translation>
    </message>
    <message>
        <source>The sensor provider lists no hardware.</source>
        <translation>Le fournisseur de capteurs ne liste aucun matériel.</translation>
    </message>
    <message>
        <source>The sensors cannot be listed now; every sensor already chosen is kept.</source>
        <translation>Les capteurs ne peuvent pas être listés maintenant ; chaque capteur déjà choisi est conservé.</translation>
    </message>
    <message>
        <source>Welcome to the configuration settings!<byte value="xd"/>
<byte value="xd"/>
First make sure you select all the items in the first column (in bold). Then select the metrics for each of them on the right, according to the field labels. Some of them have additional settings, mainly related to the visual appearance.<byte value="xd"/>
<byte value="xd"/>
If the options are empty, please refer to the Sensors sheet for assistance how to load the kernel&apos;s hardware monitoring drivers, which are actually providing all the sensor information.<byte value="xd"/>
<byte value="xd"/>
Hope you will enjoy using this application! :)</source>
        <translation>Bienvenue dans les paramètres !<byte value="xd"/>
<byte value="xd"/>
Choisissez d&apos;abord tous les éléments de la première colonne (en gras). Choisissez ensuite les mesures de chacun à droite, selon les libellés des champs. Certains ont des réglages supplémentaires, surtout liés à l&apos;apparence.<byte value="xd"/>
<byte value="xd"/>
Si les listes sont vides, consultez la page Capteurs pour savoir comment charger les pilotes de surveillance matérielle du noyau, qui fournissent toutes les informations des capteurs.<byte value="xd"/>
<byte value="xd"/>
Nous espérons que cette application vous plaira ! :)</translation>
    </message>
    <message>
        <source>If you don&apos;t see any sensors listed above, please make sure that the kernel&apos;s hardware monitoring drivers are loaded (the &quot;sensors-detect&quot; tool finds them). You can download the tools from the link below.</source>
        <translation>Si vous ne voyez aucun capteur ci-dessus, vérifiez que les pilotes de surveillance matérielle du noyau sont chargés (l&apos;outil &quot;sensors-detect&quot; les trouve). Les outils sont téléchargeables par le lien ci-dessous.</translation>
    </message>
    <message>
        <source>Incorrect version of BASS</source>
        <translation>Version de BASS incorrecte</translation>
    </message>
    <message>
        <source>Using default Input sound device</source>
        <translation>Entrée son par défaut utilisée</translation>
    </message>
    <message>
        <source>Sound device (Index %1) was not found</source>
        <translation>Périphérique son (index %1) introuvable</translation>
    </message>
    <message>
        <source>Type: %1<byte value="xd"/>
Id: %2<byte value="xd"/>
Owner: %3</source>
        <translation>Type : %1<byte value="xd"/>
Id : %2<byte value="xd"/>
Propriétaire : %3</translation>
    </message>
    <message>
        <source>Id: %1</source>
        <translation>Id : %1</translation>
    </message>
    <message>
        <source>This will clear the settings for custom Metric 1?</source>
        <translation>Effacer les paramètres de la mesure personnalisée 1 ?</translation>
    </message>
    <message>
        <source>This will clear the settings for custom Metric 2?</source>
        <translation>Effacer les paramètres de la mesure personnalisée 2 ?</translation>
    </message>
    <message>
        <source>Processor:</source>
        <translation>Processeur :</translation>
    </message>
    <message>
        <source>Load:</source>
        <translation>Charge :</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Température :</translation>
    </message>
    <message>
        <source>Maximum Temperature:</source>
        <translation>Température max. :</translation>
    </message>
    <message>
        <source>Video Card:</source>
        <translation>Carte graphique :</translation>
    </message>
    <message>
        <source>Memory:</source>
        <translation>Mémoire :</translation>
    </message>
    <message>
        <source>Used:</source>
        <translation>Utilisée :</translation>
    </message>
    <message>
        <source>Free:</source>
        <translation>Libre :</translation>
    </message>
    <message>
        <source>Network:</source>
        <translation>Réseau :</translation>
    </message>
    <message>
        <source>Upload:</source>
        <translation>Envoi :</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Réception :</translation>
    </message>
    <message>
        <source>Metric Format:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Mbit / Gbit</source>
        <translation>Mbit / Gbit</translation>
    </message>
    <message>
        <source>bytes / Kb / Mb</source>
        <translation>octets / Kb / Mb</translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation>Stockage :</translation>
    </message>
    <message>
        <source>Metric:</source>
        <translation>Mesure :</translation>
    </message>
    <message>
        <source>Metric 2:</source>
        <translation>Mesure 2 :</translation>
    </message>
    <message>
        <source>Original values</source>
        <translation>Valeurs brutes</translation>
    </message>
    <message>
        <source>Metric Mode:</source>
        <translation>Mode :</translation>
    </message>
    <message>
        <source>Show &amp;1 Disk Diagram with 1 or 2 Metrics</source>
        <translation>&amp;1 diagramme disque, 1 ou 2 mesures</translation>
    </message>
    <message>
        <source>Show &amp;4 Disk Bars:</source>
        <translation>&amp;4 barres :</translation>
    </message>
    <message>
        <source>Delay &amp;Fall-off</source>
        <translation>&amp;Chute lente</translation>
    </message>
    <message>
        <source>To monitor system sound activity you have to select a loopback interface (e.g. &quot;Sound Mix&quot;, &quot;What U Hear&quot;). Not all sound cards support it. </source>
        <translation>Pour suivre le son du système, choisissez une entrée de bouclage (p. ex. &quot;Sound Mix&quot;, &quot;What U Hear&quot;). Toutes les cartes ne le font pas. </translation>
    </message>
    <message>
        <source>Uses addon BASS library:</source>
        <translation>Utilise la bibliothèque BASS :</translation>
    </message>
    <message>
        <source>List of Hardware and Sensor data received from the system:</source>
        <translation>Matériel et données des capteurs reçus du système :</translation>
    </message>
    <message>
        <source>Download from:</source>
        <translation>Télécharger depuis :</translation>
    </message>
    <message>
        <source>Custom Metrics:</source>
        <translation>Mesures perso. :</translation>
    </message>
    <message>
        <source>You can select up to 2 additional metrics from the tree on the left to be monitored on main windows.</source>
        <translation>Vous pouvez choisir jusqu&apos;à 2 mesures de plus dans l&apos;arbre de gauche, montrées dans la fenêtre.</translation>
    </message>
    <message>
        <source>Metric 1:</source>
        <translation>Mesure 1 :</translation>
    </message>
    <message>
        <source>These features are EXPERIMENTAL and may not work properly:</source>
        <translation>Ces fonctions sont EXPÉRIMENTALES et peuvent mal fonctionner :</translation>
    </message>
    <message>
        <source>Add ACRYLIC-BLUR-BEHIND support</source>
        <translation>Prise en charge d&apos;ACRYLIC-BLUR-BEHIND</translation>
    </message>
    <message>
        <source>To control the setting go to your desktop&apos;s settings -&gt; Desktop Effects -&gt; Blur:</source>
        <translation>Ce réglage se trouve dans les paramètres du bureau -&gt; Effets de bureau -&gt; Flou :</translation>
    </message>
    <message>
        <source>Add ACCENT-COLOR-BACKGROUND support</source>
        <translation>Prise en charge d&apos;ACCENT-COLOR-BACKGROUND</translation>
    </message>
    <message>
        <source>Show Utilization Bars (CPU load) for all CPU cores </source>
        <translation>Barres d&apos;utilisation (charge CPU) pour tous les cœurs </translation>
    </message>
    <message>
        <source>This option will add two more CPU Load diagrams (for CCD1 and CCD2) with bars for each CPU core to show the current load. Please note that no historical information will be shown.</source>
        <translation>Cette option ajoute deux diagrammes de charge CPU (pour CCD1 et CCD2) avec une barre par cœur montrant la charge actuelle. Aucun historique n&apos;est montré.</translation>
    </message>
    <message>
        <source>Auto-Detect color theme will automatically adjust this Application colors to follow the desktop&apos;s global setting: Appearance -&gt; Colors -&gt; Color scheme  [Light or Dark]</source>
        <translation>Le thème automatique suit pour les couleurs de cette application le réglage global du bureau : Apparence -&gt; Couleurs -&gt; Jeu de couleurs  [Clair ou Sombre]</translation>
    </message>
    <message>
        <source>Transparent color theme will require at least one of the above &quot;Add ...&quot; options to be activated.</source>
        <translation>Le thème transparent demande d&apos;activer au moins une des options &quot;Prise en charge...&quot; ci-dessus.</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>Machine to watch:</source>
        <translation>Machine à surveiller :</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>cet ordinateur</translation>
    </message>
    <message>
        <source>Leave it empty to watch this computer. To watch another machine, give the address of the Prometheus node_exporter it runs: http://HOST:PORT or https://HOST:PORT (port 9100 when left out). A user name and password for it are read from your ~/.netrc. After OK the sensors and every diagram come from that machine.</source>
        <translation>Laissez vide pour surveiller cet ordinateur. Pour une autre machine, donnez l&apos;adresse du node_exporter Prometheus qui y tourne : http://HÔTE:PORT ou https://HÔTE:PORT (port 9100 s&apos;il est omis). Le nom d&apos;utilisateur et le mot de passe sont lus dans votre ~/.netrc. Après OK, les capteurs et chaque diagramme viennent de cette machine.</translation>
    </message>
    <message>
        <source>Certificate authority file (https, optional):</source>
        <translation>Fichier d&apos;autorité de certification (https, facultatif) :</translation>
    </message>
    <message>
        <source>the system&apos;s certificates</source>
        <translation>les certificats du système</translation>
    </message>
    <message>
        <source>Instance (a Prometheus server watches several machines):</source>
        <translation>Instance (un serveur Prometheus surveille plusieurs machines) :</translation>
    </message>
    <message>
        <source>The address of a Prometheus server lists here the node_exporters it watches; its diagrams then start with the last 100 seconds.</source>
        <translation>L&apos;adresse d&apos;un serveur Prometheus liste ici les node_exporters qu&apos;il surveille ; ses diagrammes commencent alors par les 100 dernières secondes.</translation>
    </message>
    <message>
        <source>Asking %1 what it is…</source>
        <translation>On demande à %1 ce qu&apos;il est…</translation>
    </message>
    <message>
        <source>A node_exporter: the machine it runs on is shown.</source>
        <translation>Un node_exporter : la machine où il tourne est montrée.</translation>
    </message>
    <message>
        <source>The machine cannot be reached: %1</source>
        <translation>La machine est injoignable : %1</translation>
    </message>
    <message>
        <source>The Prometheus server does not list its machines: %1</source>
        <translation>Le serveur Prometheus ne liste pas ses machines : %1</translation>
    </message>
    <message>
        <source>down: %1</source>
        <translation>hors service : %1</translation>
    </message>
    <message>
        <source>%1 (not watched by the server)</source>
        <translation>%1 (non surveillée par le serveur)</translation>
    </message>
    <message>
        <source>The Prometheus server watches no node_exporter.</source>
        <translation>Le serveur Prometheus ne surveille aucun node_exporter.</translation>
    </message>
    <message>
        <source>A Prometheus server: choose the machine to show. Its diagrams start with the last 100 seconds.</source>
        <translation>Un serveur Prometheus : choisissez la machine à montrer. Ses diagrammes commencent par les 100 dernières secondes.</translation>
    </message>
    <message>
        <source>The values travel unencrypted over http://: beyond your own network, use https://. A password from ~/.netrc is sent only over https://.</source>
        <translation>Les valeurs circulent en clair par http:// : hors de votre réseau, utilisez https://. Un mot de passe de ~/.netrc n&apos;est envoyé que par https://.</translation>
    </message>
    <message>
        <source>Memory metric settings for User and Free cannot be the same.</source>
        <translation>Les mesures de mémoire Utilisée et Libre ne peuvent pas être identiques.</translation>
    </message>
    <message>
        <source>Network metric settings for Upload and Download cannot be the same.</source>
        <translation>Les mesures réseau Envoi et Réception ne peuvent pas être identiques.</translation>
    </message>
    <message>
        <source>Disk metric settings cannot be the same. Metric 2 is optional.</source>
        <translation>Les mesures disque ne peuvent pas être identiques. La mesure 2 est facultative.</translation>
    </message>
    <message>
        <source>The machine&apos;s address cannot be used: %1.</source>
        <translation>L&apos;adresse de la machine est inutilisable : %1.</translation>
    </message>
    <message>
        <source>The Prometheus server watches no node_exporter: there is no machine to show.</source>
        <translation>Le serveur Prometheus ne surveille aucun node_exporter : il n&apos;y a aucune machine à montrer.</translation>
    </message>
    <message>
        <source>The instance %1 is not watched by the Prometheus server.</source>
        <translation>L&apos;instance %1 n&apos;est pas surveillée par le serveur Prometheus.</translation>
    </message>
    <message>
        <source>Boost: %1</source>
        <translation>Gain : %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>Unable to open %1 in a web browser</source>
        <translation>Impossible d&apos;ouvrir %1 dans un navigateur web</translation>
    </message>
    <message>
        <source>the host name is not known</source>
        <translation>le nom d&apos;hôte est inconnu</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>la connexion a été refusée</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>pas de réponse à temps</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>le certificat du serveur n&apos;est pas fiable</translation>
    </message>
    <message>
        <source>the TLS connection failed</source>
        <translation>la connexion TLS a échoué</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>le fichier de l&apos;AC est illisible</translation>
    </message>
    <message>
        <source>only http:// and https:// are served</source>
        <translation>seuls http:// et https:// sont pris en charge</translation>
    </message>
    <message>
        <source>the server closed the connection without an answer</source>
        <translation>le serveur a fermé la connexion sans répondre</translation>
    </message>
    <message>
        <source>the answer&apos;s compression is broken</source>
        <translation>la compression de la réponse est défectueuse</translation>
    </message>
    <message>
        <source>the HTTP client library (%1) is not installed</source>
        <translation>la bibliothèque HTTP (%1) n&apos;est pas installée</translation>
    </message>
    <message>
        <source>the HTTP client could not start</source>
        <translation>le client HTTP n&apos;a pas pu démarrer</translation>
    </message>
    <message>
        <source>the answer is larger than %1 MiB</source>
        <translation>la réponse dépasse %1 Mio</translation>
    </message>
    <message>
        <source>the server refused the user name and password (401; they are read from ~/.netrc)</source>
        <translation>le serveur a refusé le nom d&apos;utilisateur et le mot de passe (401 ; ils sont lus dans ~/.netrc)</translation>
    </message>
    <message>
        <source>the server asks for a user name and password (401), which are sent only over https://</source>
        <translation>le serveur demande un nom d&apos;utilisateur et un mot de passe (401), envoyés seulement par https://</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>le serveur a répondu %1</translation>
    </message>
    <message>
        <source>the server answered %1: %2</source>
        <translation>le serveur a répondu %1 : %2</translation>
    </message>
    <message>
        <source>no answer yet</source>
        <translation>pas encore de réponse</translation>
    </message>
    <message>
        <source>The machine %1 has not answered yet</source>
        <translation>La machine %1 n&apos;a pas encore répondu</translation>
    </message>
    <message>
        <source>The machine %1 cannot be reached: %2</source>
        <translation>La machine %1 est injoignable : %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no address of a node_exporter: give http:// or https://</source>
        <translation>&quot;%1&quot; n&apos;est pas l&apos;adresse d&apos;un node_exporter : donnez http:// ou https://</translation>
    </message>
    <message>
        <source>the address holds a user name: user names and passwords are read from ~/.netrc</source>
        <translation>l&apos;adresse contient un nom d&apos;utilisateur : noms et mots de passe sont lus dans ~/.netrc</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host</source>
        <translation>&quot;%1&quot; n&apos;est pas un hôte</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host and port</source>
        <translation>&quot;%1&quot; n&apos;est pas un hôte et un port</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host name</source>
        <translation>&quot;%1&quot; n&apos;est pas un nom d&apos;hôte</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no port</source>
        <translation>&quot;%1&quot; n&apos;est pas un port</translation>
    </message>
    <message>
        <source>the address&apos;s path holds a blank or a letter outside ASCII</source>
        <translation>le chemin de l&apos;adresse contient une espace ou une lettre hors ASCII</translation>
    </message>
    <message>
        <source>cannot be reached</source>
        <translation>injoignable</translation>
    </message>
    <message>
        <source>the answer is no metrics text (%1)</source>
        <translation>la réponse n&apos;est pas un texte de métriques (%1)</translation>
    </message>
    <message>
        <source>The server &quot;%1&quot; cannot be used: %2</source>
        <translation>Le serveur &quot;%1&quot; est inutilisable : %2</translation>
    </message>
    <message>
        <source>the answer is no JSON</source>
        <translation>la réponse n&apos;est pas du JSON</translation>
    </message>
    <message>
        <source>the server answers: %1</source>
        <translation>le serveur répond : %1</translation>
    </message>
    <message>
        <source>the answer is no answer of a Prometheus server</source>
        <translation>la réponse ne vient pas d&apos;un serveur Prometheus</translation>
    </message>
    <message>
        <source>the answer lists no targets</source>
        <translation>la réponse ne liste aucune cible</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>pas de réponse</translation>
    </message>
    <message>
        <source>it watches no node_exporter</source>
        <translation>il ne surveille aucun node_exporter</translation>
    </message>
    <message>
        <source>The Prometheus server at %1 watches no node_exporter</source>
        <translation>Le serveur Prometheus en %1 ne surveille aucun node_exporter</translation>
    </message>
    <message>
        <source>not watched by the Prometheus server at %1</source>
        <translation>non surveillée par le serveur Prometheus en %1</translation>
    </message>
    <message>
        <source>The instance %1 is not watched by the Prometheus server at %2</source>
        <translation>L&apos;instance %1 n&apos;est pas surveillée par le serveur Prometheus en %2</translation>
    </message>
    <message>
        <source>its last scrape failed</source>
        <translation>sa dernière collecte a échoué</translation>
    </message>
    <message>
        <source>The instance %1 is down: %2</source>
        <translation>L&apos;instance %1 est hors service : %2</translation>
    </message>
    <message>
        <source>newest sample %1 s old</source>
        <translation>dernier relevé vieux de %1 s</translation>
    </message>
    <message>
        <source>there is no session bus</source>
        <translation>il n&apos;y a pas de bus de session</translation>
    </message>
    <message>
        <source>alerts are shown on the window only: the desktop&apos;s notification service does not answer (%1)</source>
        <translation>les alertes ne s&apos;affichent que dans la fenêtre : le service de notifications du bureau ne répond pas (%1)</translation>
    </message>
    <message>
        <source>The sensors are being read…</source>
        <translation>Lecture des capteurs…</translation>
    </message>
    <message>
        <source>no lock can be had for the settings file (%1): nothing keeps a second gadget from writing it</source>
        <translation>aucun verrou ne peut être pris sur le fichier de paramètres (%1) : rien n&apos;empêche un second gadget de l&apos;écrire</translation>
    </message>
    <message>
        <source>the job of a Prometheus server&apos;s instance, where several jobs watch it</source>
        <translation>le job d&apos;une instance d&apos;un serveur Prometheus, là où plusieurs jobs la surveillent</translation>
    </message>
    <message>
        <source>watched under several jobs: %1</source>
        <translation>surveillée par plusieurs jobs : %1</translation>
    </message>
    <message>
        <source>The instance %1 is watched under several jobs (%2): choose one in the settings</source>
        <translation>L&apos;instance %1 est surveillée par plusieurs jobs (%2) : choisissez-en un dans les réglages</translation>
    </message>
    <message>
        <source>Several jobs watch %1: choose the one to show.</source>
        <translation>Plusieurs jobs surveillent %1 : choisissez celui à afficher.</translation>
    </message>
    <message>
        <source>Choose the machine to show: several jobs watch its instance.</source>
        <translation>Choisissez la machine à afficher : plusieurs jobs surveillent son instance.</translation>
    </message>
    <message>
        <source>the instance %1 is watched under several jobs (%2): give one with --job</source>
        <translation>l&apos;instance %1 est surveillée par plusieurs jobs (%2) : donnez-en un avec --job</translation>
    </message>
    <message>
        <source>--job names the job of an instance: give it with --instance</source>
        <translation>--job nomme le job d&apos;une instance : donnez-le avec --instance</translation>
    </message>
    <message>
        <source>a %1 line without a metric name</source>
        <translation>une ligne %1 sans nom de métrique</translation>
    </message>
    <message>
        <source>an unknown metric type &quot;%1&quot;</source>
        <translation>un type de métrique inconnu &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a sample without a metric name</source>
        <translation>un échantillon sans nom de métrique</translation>
    </message>
    <message>
        <source>a label without a name</source>
        <translation>un label sans nom</translation>
    </message>
    <message>
        <source>label %1 without &quot;=&quot;</source>
        <translation>label %1 sans &quot;=&quot;</translation>
    </message>
    <message>
        <source>label %1 without a properly quoted value</source>
        <translation>label %1 sans valeur correctement entre guillemets</translation>
    </message>
    <message>
        <source>a value that is no number: &quot;%1&quot;</source>
        <translation>une valeur qui n&apos;est pas un nombre : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a timestamp that is no integer: &quot;%1&quot;</source>
        <translation>un horodatage qui n&apos;est pas un entier : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>text after the timestamp</source>
        <translation>du texte après l&apos;horodatage</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>la ligne %1 dépasse %2 octets</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>the answer holds no %1</source>
        <translation>la réponse ne contient pas de %1</translation>
    </message>
    <message>
        <source>a sample of the answer is no sample</source>
        <translation>un échantillon de la réponse n&apos;en est pas un</translation>
    </message>
    <message>
        <source>no steps asked for</source>
        <translation>aucun pas demandé</translation>
    </message>
    <message>
        <source>a series of the answer is no series</source>
        <translation>une série de la réponse n&apos;en est pas une</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>connexion</translation>
    </message>
    <message>
        <source>up</source>
        <translation>actif</translation>
    </message>
    <message>
        <source>down</source>
        <translation>en panne</translation>
    </message>
    <message>
        <source>Desktop Effects</source>
        <translation>Effets de bureau</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Blurs what lies behind windows</source>
        <translation>Floute ce qui est derrière les fenêtres</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Couleur d&apos;accentuation</translation>
    </message>
    <message>
        <source>Apply accent color to title bars and</source>
        <translation>Couleur d&apos;accent sur les barres de titre</translation>
    </message>
    <message>
        <source>window borders</source>
        <translation>et les bordures des fenêtres</translation>
    </message>
    <message>
        <source>byte</source>
        <translation>octet</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>Kb</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>Mb</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Gb</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Tb</source>
        <translation>To</translation>
    </message>
    <message>
        <source>bit</source>
        <translation>bit</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>bits</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bit/s</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>kbit/s</translation>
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
        <translation>tr/min</translation>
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
        <translation>La première colonne est déjà choisie pour cet ordinateur : vérifiez-la et changez ce que vous voulez.</translation>
    </message>
    <message>
        <source>the transfer was ended</source>
        <translation>le transfert a été interrompu</translation>
    </message>
    <message>
        <source>the answer ended early</source>
        <translation>la réponse s&apos;est arrêtée trop tôt</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not HTTP</source>
        <translation>la réponse du serveur n&apos;est pas du HTTP</translation>
    </message>
    <message>
        <source>the answer is no answer of an Alertmanager</source>
        <translation>la réponse ne vient pas d&apos;un Alertmanager</translation>
    </message>
    <message>
        <source>--fleet is for a Prometheus server; %1 is none</source>
        <translation>--fleet s&apos;adresse à un serveur Prometheus ; %1 n&apos;en est pas un</translation>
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
        <translation>Usage : tellvane-sensors [--root DOSSIER | --server URL [--ca FICHIER] [--instance NOM [--job JOB] | --fleet]]
Liste chaque élément matériel et chaque capteur que le gadget peut montrer, avec identifiants,
types et valeurs actuelles (deux relevés à une seconde d&apos;écart, pour que les débits apparaissent).

  --root DOSSIER  lire l&apos;arborescence de la machine sous DOSSIER (un /proc et un /sys capturés)
  --server URL    lire le node_exporter d&apos;une autre machine (http://HÔTE:PORT, https://...) ;
                  l&apos;adresse d&apos;un serveur Prometheus liste les instances qu&apos;il surveille
  --instance NOM  avec un serveur Prometheus : lire cette instance (comme ses cibles la nomment)
  --job JOB       avec --instance : le job qui la surveille, là où il y en a plusieurs
  --fleet         avec un serveur Prometheus : chaque machine qu&apos;il surveille, une ligne chacune,
                  la pire d&apos;abord, séparée par des tabulations, après une ligne d&apos;en-tête
  --ca FICHIER    vérifier le certificat d&apos;un serveur https avec cette AC, pas celle du système
  -h, --help      afficher ce texte
  --version       afficher la version

Code de sortie : 0 listé, 1 rien n&apos;a pu être listé, 2 option, racine ou adresse erronée.
</translation>
    </message>
    <message>
        <source>--fleet lists every machine of the server: give it without --instance</source>
        <translation>--fleet liste chaque machine du serveur : donnez-le sans --instance</translation>
    </message>
    <message>
        <source>--fleet lists a Prometheus server&apos;s machines: give it with --server</source>
        <translation>--fleet liste les machines d&apos;un serveur Prometheus : donnez-le avec --server</translation>
    </message>
    <message>
        <source>%1 is no Prometheus server</source>
        <translation>%1 n&apos;est pas un serveur Prometheus</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>Hottest</source>
        <translation>Le plus chaud</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Réception</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Disque</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Allumé depuis</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alertes</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 j %2 h</translation>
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
        <translation>Alertes d&apos;aucune machine</translation>
    </message>
    <message>
        <source>stale</source>
        <translation>périmé</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>silenced</source>
        <translation>mise en sourdine</translation>
    </message>
    <message>
        <source>Instance %1, job %2. Return opens it in a gadget of its own.</source>
        <translation>Instance %1, job %2. Entrée l&apos;ouvre dans un gadget à lui.</translation>
    </message>
    <message>
        <source>Fleet - Hardware Status</source>
        <translation>Flotte - État du matériel</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Machines</translation>
    </message>
    <message>
        <source>Asking %1…</source>
        <translation>Interrogation de %1…</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2. The rows show its last numbers.</source>
        <translation>%1 ne peut être lu : %2. Les lignes montrent ses dernières valeurs.</translation>
    </message>
    <message>
        <source>%1: machines %2, alerts firing %3</source>
        <translation>%1 : machines %2, alertes actives %3</translation>
    </message>
    <message>
        <source>The Alertmanager cannot be read: %1</source>
        <translation>L&apos;Alertmanager ne peut être lu : %1</translation>
    </message>
    <message>
        <source>&amp;Fleet…</source>
        <translation>&amp;Flotte…</translation>
    </message>
    <message>
        <source>the fleet</source>
        <translation>la flotte</translation>
    </message>
    <message>
        <source>The fleet is that of a Prometheus server: choose one as the machine to show (Settings, Machine).</source>
        <translation>La flotte est celle d&apos;un serveur Prometheus : choisissez-en un comme machine à afficher (Paramètres, Machine).</translation>
    </message>
    <message>
        <source>Asking %1 whether it is a Prometheus server.</source>
        <translation>Interrogation de %1 : est-ce un serveur Prometheus ?</translation>
    </message>
    <message>
        <source>Only a Prometheus server has a fleet: %1.</source>
        <translation>Seul un serveur Prometheus a une flotte : %1.</translation>
    </message>
    <message>
        <source>Every machine %1 watches, a row each.</source>
        <translation>Chaque machine que %1 surveille, une ligne chacune.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Resolved: %1 on %2</source>
        <translation>Résolue : %1 sur %2</translation>
    </message>
    <message>
        <source>The gadget for %1 could not be started.</source>
        <translation>Le gadget de %1 n&apos;a pas pu être démarré.</translation>
    </message>
</context>
<context>
    <name>Tellvane::Tellvane</name>
    <message>
        <source>cannot be shown</source>
        <translation>ne peut être montrée</translation>
    </message>
</context>
</TS>
