<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Tellvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs %2: %3</source>
        <translation>%1 necesita %2: %3</translation>
    </message>
    <message>
        <source>%1 needs %2, and the one given is empty</source>
        <translation>%1 necesita %2, y el indicado está vacío</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>%1 holds neither proc nor sys: give the root of a machine&apos;s file tree</source>
        <translation>%1 no contiene ni proc ni sys: indique la raíz del árbol de archivos de una máquina</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>&amp;Restablecer todo</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Monitors</source>
        <translation>Monitores</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Sensores</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Experimental</translation>
    </message>
    <message>
        <source>Sync All &amp;Metrics</source>
        <translation>Igualar &amp;métricas</translation>
    </message>
    <message>
        <source>Select Metric &amp;1</source>
        <translation>Elegir métrica &amp;1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Select Metric &amp;2</source>
        <translation>Elegir métrica &amp;2</translation>
    </message>
    <message>
        <source>running as a native Wayland client: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray; with XWayland (DISPLAY set) all of this works</source>
        <translation>se ejecuta como cliente nativo de Wayland: la ventana no puede quedar siempre encima, no se coloca en su posición guardada (ni se guarda su posición) y solo tiene icono en la bandeja donde el escritorio ofrece una; con XWayland (DISPLAY definido) todo esto funciona</translation>
    </message>
    <message>
        <source>running as a native Wayland client, as QT_QPA_PLATFORM asks: the window cannot stay on top, is not placed at its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray</source>
        <translation>se ejecuta como cliente nativo de Wayland, como pide QT_QPA_PLATFORM: la ventana no puede quedar siempre encima, no se coloca en su posición guardada (ni se guarda su posición) y solo tiene icono en la bandeja donde el escritorio ofrece una</translation>
    </message>
    <message>
        <source>no X display to show the window on: QT_QPA_PLATFORM is xcb and DISPLAY is not set</source>
        <translation>no hay pantalla X donde mostrar la ventana: QT_QPA_PLATFORM es xcb y DISPLAY no está definido</translation>
    </message>
    <message>
        <source>this Wayland session offers no XWayland display (DISPLAY is not set) and Qt&apos;s Wayland platform is not installed (on Debian: qt6-wayland)</source>
        <translation>esta sesión de Wayland no ofrece pantalla XWayland (DISPLAY no está definido) y la plataforma Wayland de Qt no está instalada (en Debian: qt6-wayland)</translation>
    </message>
    <message>
        <source>no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set (start it in a desktop session)</source>
        <translation>no hay pantalla donde mostrar la ventana: no está definido ni DISPLAY ni WAYLAND_DISPLAY (inícielo en una sesión de escritorio)</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>límite</translation>
    </message>
    <message>
        <source>critical</source>
        <translation>crítico</translation>
    </message>
    <message>
        <source>Hello! Looks like &quot;%1&quot; has not been configured yet. Do you want to do it now?<byte value="xd"/>
<byte value="xd"/>
If you choose &quot;No&quot; now, you can always do it later from the Menu | Settings.</source>
        <translation>¡Hola! Parece que &quot;%1&quot; aún no está configurado. ¿Desea hacerlo ahora?<byte value="xd"/>
<byte value="xd"/>
Si ahora elige &quot;No&quot;, siempre podrá hacerlo más tarde desde Menú | Configuración.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit %1?</source>
        <translation>¿Seguro que desea salir de %1?</translation>
    </message>
    <message>
        <source>About: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Disclaimer: This program reads its sensors from the kernel&apos;s hardware monitoring drivers. You can download their tools from the link provided in the Settings dialog.<byte value="xd"/>
<byte value="xd"/>
Version %3<byte value="xd"/>
Licence: MIT<byte value="xd"/>
Settings file: %4</source>
        <translation>Acerca de: %1 (%2)<byte value="xd"/>
<byte value="xd"/>
Aviso: este programa lee sus sensores de los controladores de supervisión de hardware del núcleo. Puede descargar sus herramientas desde el enlace del diálogo de Configuración.<byte value="xd"/>
<byte value="xd"/>
Versión %3<byte value="xd"/>
Licencia: MIT<byte value="xd"/>
Archivo de configuración: %4</translation>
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
        <translation>Uso: tellvane [--settings ARCHIVO] [--root CARPETA]
Muestra de un vistazo el hardware de este equipo: procesador, tarjeta gráfica, memoria, red,
discos, dos métricas a su elección, el reloj y el espectro de una entrada de sonido.

  --settings ARCHIVO  guardar la configuración en ARCHIVO: un gadget por cada máquina vigilada
  --root CARPETA      mostrar la máquina cuyo árbol de archivos (un /proc y un /sys capturados) está bajo CARPETA
  -h, --help          mostrar este texto
  --version           mostrar la versión

La configuración se guarda en tellvane.ini junto al programa si ese archivo existe o si la carpeta
del programa admite escritura fuera de /usr (una copia portátil); si no, en
$XDG_CONFIG_HOME/tellvane/tellvane.ini (~/.config si no está definido). Un gadget que muestra un
árbol (--root) sin --settings guarda su propio archivo en la carpeta trees/ junto a aquel.
Un segundo inicio trae al frente el gadget en marcha.
</translation>
    </message>
    <message>
        <source>%1 (see tellvane --help)</source>
        <translation>%1 (vea tellvane --help)</translation>
    </message>
    <message>
        <source>the X display %1 does not answer</source>
        <translation>la pantalla X %1 no responde</translation>
    </message>
    <message>
        <source>another gadget (process %1) runs on %2 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>otro gadget (proceso %1) se ejecuta con %2 pero no responde; un segundo con el mismo archivo sobrescribiría su configuración, así que no se inicia ninguno</translation>
    </message>
    <message>
        <source>another gadget runs on %1 but does not answer; a second one on the same file would overwrite its settings, so none is started</source>
        <translation>otro gadget se ejecuta con %1 pero no responde; un segundo con el mismo archivo sobrescribiría su configuración, así que no se inicia ninguno</translation>
    </message>
    <message>
        <source>another copy holds this settings file but does not answer; starting anyway</source>
        <translation>otra copia tiene este archivo de configuración pero no responde; se inicia de todos modos</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>the root of a machine&apos;s file tree</source>
        <translation>la raíz del árbol de archivos de una máquina</translation>
    </message>
    <message>
        <source>an address</source>
        <translation>una dirección</translation>
    </message>
    <message>
        <source>http://HOST:PORT of a node_exporter or a Prometheus server</source>
        <translation>http://HOST:PUERTO de un node_exporter o de un servidor Prometheus</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>un archivo</translation>
    </message>
    <message>
        <source>the settings file to use</source>
        <translation>el archivo de configuración que usar</translation>
    </message>
    <message>
        <source>the certificate authority an https server&apos;s certificate is checked against</source>
        <translation>la autoridad de certificación con la que se comprueba el certificado de un servidor https</translation>
    </message>
    <message>
        <source>a name</source>
        <translation>un nombre</translation>
    </message>
    <message>
        <source>the instance label of a machine a Prometheus server watches</source>
        <translation>la etiqueta instance de una máquina que vigila un servidor Prometheus</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>--instance is for a Prometheus server; %1 is none</source>
        <translation>--instance es para un servidor Prometheus; %1 no lo es</translation>
    </message>
    <message>
        <source>no hardware found at %1</source>
        <translation>no se encontró hardware en %1</translation>
    </message>
    <message>
        <source>%1 (see tellvane-sensors --help)</source>
        <translation>%1 (vea tellvane-sensors --help)</translation>
    </message>
    <message>
        <source>--root and --server name two machines: give one</source>
        <translation>--root y --server nombran dos máquinas: indique una</translation>
    </message>
    <message>
        <source>%1 is no file</source>
        <translation>%1 no es un archivo</translation>
    </message>
    <message>
        <source>--instance names a machine of a Prometheus server: give it with --server</source>
        <translation>--instance nombra una máquina de un servidor Prometheus: indíquelo con --server</translation>
    </message>
    <message>
        <source>--ca is for an https server: give it with --server</source>
        <translation>--ca es para un servidor https: indíquelo con --server</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: its driver is read through the NVIDIA management library (%2), which is not installed; install the package of your distribution that provides it (on Debian: libnvidia-ml1)</source>
        <translation>la tarjeta gráfica NVIDIA en %1 no aparece: su controlador se lee con la biblioteca de gestión de NVIDIA (%2), que no está instalada; instale el paquete de su distribución que la proporciona (en Debian: libnvidia-ml1)</translation>
    </message>
    <message>
        <source>the NVIDIA video card at %1 is not listed: it is read through the NVIDIA management library, on the live machine only</source>
        <translation>la tarjeta gráfica NVIDIA en %1 no aparece: se lee con la biblioteca de gestión de NVIDIA, solo en la máquina en marcha</translation>
    </message>
    <message>
        <source>no hardware found below %1</source>
        <translation>no se encontró hardware bajo %1</translation>
    </message>
    <message>
        <source>Mem: %s of %s</source>
        <translation>Mem.: %s de %s</translation>
    </message>
    <message>
        <source>Net: </source>
        <translation>Red: </translation>
    </message>
    <message>
        <source>IO: %s</source>
        <translation>E/S: %s</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>limit %1 (the settings&apos; maximum)</source>
        <translation>límite %1 (el máximo de la configuración)</translation>
    </message>
    <message>
        <source>limit %1</source>
        <translation>límite %1</translation>
    </message>
    <message>
        <source>critical %1</source>
        <translation>crítico %1</translation>
    </message>
    <message>
        <source>Computer: %s (%s)</source>
        <translation>Equipo: %s (%s)</translation>
    </message>
    <message>
        <source>Computer: %s</source>
        <translation>Equipo: %s</translation>
    </message>
    <message>
        <source>OS: %s (%s)</source>
        <translation>SO: %s (%s)</translation>
    </message>
    <message>
        <source>OS: %s</source>
        <translation>SO: %s</translation>
    </message>
    <message>
        <source>Users: %s, Processes: %s, Status: %s</source>
        <translation>Usuarios: %s, procesos: %s, estado: %s</translation>
    </message>
    <message>
        <source>Week: #%s of %s (%.1n%%)</source>
        <translation>Semana: #%s de %s (%.1n%%)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descarga</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subida</translation>
    </message>
    <message>
        <source>Error: Incorrect version of BASS</source>
        <translation>Error: versión de BASS incorrecta</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initialize device</source>
        <translation>Error: no se puede inicializar el dispositivo</translation>
    </message>
    <message>
        <source>Error: Can&apos;t initiate recording</source>
        <translation>Error: no se puede iniciar la grabación</translation>
    </message>
    <message>
        <source>Error: No sound server answers; waiting for it</source>
        <translation>Error: ningún servidor de sonido responde; esperando</translation>
    </message>
    <message>
        <source>libbass.so not found in App folder</source>
        <translation>libbass.so no está en la carpeta del programa</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Sonido:</translation>
    </message>
    <message>
        <source>Default Input sound device (%1 is missing)</source>
        <translation>Entrada de sonido predeterminada (falta %1)</translation>
    </message>
    <message>
        <source>Default Input sound device</source>
        <translation>Entrada de sonido predeterminada</translation>
    </message>
    <message>
        <source>Error: The sound server went away; waiting for it</source>
        <translation>Error: el servidor de sonido desapareció; esperando</translation>
    </message>
    <message>
        <source>Processor</source>
        <translation>Procesador</translation>
    </message>
    <message>
        <source>Video card</source>
        <translation>Tarjeta gráfica</translation>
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
        <translation>Mem.</translation>
    </message>
    <message>
        <source>Mem %1 of %2 Gb</source>
        <translation>Mem. %1 de %2 Gb</translation>
    </message>
    <message>
        <source>Mem %1 Gb</source>
        <translation>Mem. %1 Gb</translation>
    </message>
    <message>
        <source>My Computer - Hardware Status</source>
        <translation>Mi equipo - Estado del hardware</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Video Card</source>
        <translation>Tarjeta gráfica</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>&amp;Hide/Show</source>
        <translation>Ocultar/&amp;Mostrar</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Tema</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>C&amp;laro</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Oscuro</translation>
    </message>
    <message>
        <source>&amp;Transparent</source>
        <translation>&amp;Transparente</translation>
    </message>
    <message>
        <source>&amp;Auto-detect</source>
        <translation>&amp;Automático</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>O&amp;pciones</translation>
    </message>
    <message>
        <source>Minimize To &amp;Tray</source>
        <translation>Minimizar a la &amp;bandeja</translation>
    </message>
    <message>
        <source>Minimize On &amp;Close</source>
        <translation>Minimizar al &amp;cerrar</translation>
    </message>
    <message>
        <source>&amp;Alerts</source>
        <translation>&amp;Alertas</translation>
    </message>
    <message>
        <source>&amp;Run On Startup</source>
        <translation>&amp;Iniciar con la sesión</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Configuración...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Acerca &amp;de...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>CPU: All Cores - CCD1 / CCD2</source>
        <translation>CPU: todos los núcleos - CCD1 / CCD2</translation>
    </message>
    <message>
        <source>Disk Drives:</source>
        <translation>Discos:</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Hora: %1</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Remote Network</source>
        <translation>Red remota</translation>
    </message>
    <message>
        <source>Speakers</source>
        <translation>Altavoces</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Headphones</source>
        <translation>Auriculares</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>Headset</source>
        <translation>Auriculares con micrófono</translation>
    </message>
    <message>
        <source>Handset</source>
        <translation>Auricular telefónico</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Type: %1<byte value="xd"/>
Enabled: %2<byte value="xd"/>
Ready: %3<byte value="xd"/>
Default: %4<byte value="xd"/>
Loopback: %5<byte value="xd"/>
Flags: #%6</source>
        <translation>Tipo: %1<byte value="xd"/>
Activo: %2<byte value="xd"/>
Listo: %3<byte value="xd"/>
Predeterminado: %4<byte value="xd"/>
Bucle: %5<byte value="xd"/>
Indicadores: #%6</translation>
    </message>
    <message>
        <source>The sensor provider is not connected</source>
        <translation>El proveedor de sensores no está conectado</translation>
    </message>
    <message>
        <source>The sensor provider lists no hardware.</source>
        <translation>El proveedor de sensores no lista ningún hardware.</translation>
    </message>
    <message>
        <source>The sensors cannot be listed now; every sensor already chosen is kept.</source>
        <translation>Ahora no se pueden listar los sensores; se conserva cada sensor ya elegido.</translation>
    </message>
    <message>
        <source>Welcome to the configuration settings!<byte value="xd"/>
<byte value="xd"/>
First make sure you select all the items in the first column (in bold). Then select the metrics for each of them on the right, according to the field labels. Some of them have additional settings, mainly related to the visual appearance.<byte value="xd"/>
<byte value="xd"/>
If the options are empty, please refer to the Sensors sheet for assistance how to load the kernel&apos;s hardware monitoring drivers, which are actually providing all the sensor information.<byte value="xd"/>
<byte value="xd"/>
Hope you will enjoy using this application! :)</source>
        <translation>¡Bienvenido a la configuración!<byte value="xd"/>
<byte value="xd"/>
Primero elija todos los elementos de la primera columna (en negrita). Luego elija a la derecha las métricas de cada uno, según las etiquetas de los campos. Algunos tienen ajustes adicionales, sobre todo de apariencia.<byte value="xd"/>
<byte value="xd"/>
Si las listas están vacías, consulte la página Sensores para saber cómo cargar los controladores de supervisión de hardware del núcleo, que proporcionan toda la información de los sensores.<byte value="xd"/>
<byte value="xd"/>
¡Esperamos que disfrute de esta aplicación! :)</translation>
    </message>
    <message>
        <source>If you don&apos;t see any sensors listed above, please make sure that the kernel&apos;s hardware monitoring drivers are loaded (the &quot;sensors-detect&quot; tool finds them). You can download the tools from the link below.</source>
        <translation>Si no ve ningún sensor arriba, compruebe que los controladores de supervisión de hardware del núcleo estén cargados (la herramienta &quot;sensors-detect&quot; los encuentra). Puede descargar las herramientas del enlace de abajo.</translation>
    </message>
    <message>
        <source>Incorrect version of BASS</source>
        <translation>Versión de BASS incorrecta</translation>
    </message>
    <message>
        <source>Using default Input sound device</source>
        <translation>Se usa la entrada de sonido predeterminada</translation>
    </message>
    <message>
        <source>Sound device (Index %1) was not found</source>
        <translation>No se encontró el dispositivo de sonido (índice %1)</translation>
    </message>
    <message>
        <source>Type: %1<byte value="xd"/>
Id: %2<byte value="xd"/>
Owner: %3</source>
        <translation>Tipo: %1<byte value="xd"/>
Id: %2<byte value="xd"/>
Propietario: %3</translation>
    </message>
    <message>
        <source>Id: %1</source>
        <translation>Id: %1</translation>
    </message>
    <message>
        <source>This will clear the settings for custom Metric 1?</source>
        <translation>¿Borrar la configuración de la métrica personalizada 1?</translation>
    </message>
    <message>
        <source>This will clear the settings for custom Metric 2?</source>
        <translation>¿Borrar la configuración de la métrica personalizada 2?</translation>
    </message>
    <message>
        <source>Processor:</source>
        <translation>Procesador:</translation>
    </message>
    <message>
        <source>Load:</source>
        <translation>Carga:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Temperatura:</translation>
    </message>
    <message>
        <source>Maximum Temperature:</source>
        <translation>Temperatura máx.:</translation>
    </message>
    <message>
        <source>Video Card:</source>
        <translation>Tarjeta gráfica:</translation>
    </message>
    <message>
        <source>Memory:</source>
        <translation>Memoria:</translation>
    </message>
    <message>
        <source>Used:</source>
        <translation>Usada:</translation>
    </message>
    <message>
        <source>Free:</source>
        <translation>Libre:</translation>
    </message>
    <message>
        <source>Network:</source>
        <translation>Red:</translation>
    </message>
    <message>
        <source>Upload:</source>
        <translation>Subida:</translation>
    </message>
    <message>
        <source>Download:</source>
        <translation>Descarga:</translation>
    </message>
    <message>
        <source>Metric Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Mbit / Gbit</source>
        <translation>Mbit / Gbit</translation>
    </message>
    <message>
        <source>bytes / Kb / Mb</source>
        <translation>bytes / Kb / Mb</translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation>Almacenamiento:</translation>
    </message>
    <message>
        <source>Metric:</source>
        <translation>Métrica:</translation>
    </message>
    <message>
        <source>Metric 2:</source>
        <translation>Métrica 2:</translation>
    </message>
    <message>
        <source>Original values</source>
        <translation>Valores originales</translation>
    </message>
    <message>
        <source>Metric Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Show &amp;1 Disk Diagram with 1 or 2 Metrics</source>
        <translation>&amp;1 diagrama de disco, 1 o 2 métricas</translation>
    </message>
    <message>
        <source>Show &amp;4 Disk Bars:</source>
        <translation>&amp;4 barras:</translation>
    </message>
    <message>
        <source>Delay &amp;Fall-off</source>
        <translation>&amp;Caída lenta</translation>
    </message>
    <message>
        <source>To monitor system sound activity you have to select a loopback interface (e.g. &quot;Sound Mix&quot;, &quot;What U Hear&quot;). Not all sound cards support it. </source>
        <translation>Para vigilar el sonido del sistema, elija una interfaz de bucle (p. ej. &quot;Sound Mix&quot;, &quot;What U Hear&quot;). No todas las tarjetas lo admiten. </translation>
    </message>
    <message>
        <source>Uses addon BASS library:</source>
        <translation>Usa la biblioteca BASS:</translation>
    </message>
    <message>
        <source>List of Hardware and Sensor data received from the system:</source>
        <translation>Hardware y datos de sensores recibidos del sistema:</translation>
    </message>
    <message>
        <source>Download from:</source>
        <translation>Descargar de:</translation>
    </message>
    <message>
        <source>Custom Metrics:</source>
        <translation>Métricas propias:</translation>
    </message>
    <message>
        <source>You can select up to 2 additional metrics from the tree on the left to be monitored on main windows.</source>
        <translation>Puede elegir hasta 2 métricas más del árbol de la izquierda para verlas en la ventana.</translation>
    </message>
    <message>
        <source>Metric 1:</source>
        <translation>Métrica 1:</translation>
    </message>
    <message>
        <source>These features are EXPERIMENTAL and may not work properly:</source>
        <translation>Estas funciones son EXPERIMENTALES y pueden no funcionar bien:</translation>
    </message>
    <message>
        <source>Add ACRYLIC-BLUR-BEHIND support</source>
        <translation>Admitir ACRYLIC-BLUR-BEHIND</translation>
    </message>
    <message>
        <source>To control the setting go to your desktop&apos;s settings -&gt; Desktop Effects -&gt; Blur:</source>
        <translation>El ajuste está en la configuración del escritorio -&gt; Efectos de escritorio -&gt; Desenfoque:</translation>
    </message>
    <message>
        <source>Add ACCENT-COLOR-BACKGROUND support</source>
        <translation>Admitir ACCENT-COLOR-BACKGROUND</translation>
    </message>
    <message>
        <source>Show Utilization Bars (CPU load) for all CPU cores </source>
        <translation>Barras de uso (carga de CPU) de todos los núcleos </translation>
    </message>
    <message>
        <source>This option will add two more CPU Load diagrams (for CCD1 and CCD2) with bars for each CPU core to show the current load. Please note that no historical information will be shown.</source>
        <translation>Esta opción añade dos diagramas de carga de CPU (para CCD1 y CCD2) con una barra por núcleo que muestra la carga actual. No se muestra historial.</translation>
    </message>
    <message>
        <source>Auto-Detect color theme will automatically adjust this Application colors to follow the desktop&apos;s global setting: Appearance -&gt; Colors -&gt; Color scheme  [Light or Dark]</source>
        <translation>El tema automático ajusta los colores de esta aplicación al ajuste global del escritorio: Apariencia -&gt; Colores -&gt; Esquema de color  [Claro u Oscuro]</translation>
    </message>
    <message>
        <source>Transparent color theme will require at least one of the above &quot;Add ...&quot; options to be activated.</source>
        <translation>El tema transparente requiere activar al menos una de las opciones &quot;Admitir ...&quot; de arriba.</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Máquina</translation>
    </message>
    <message>
        <source>Machine to watch:</source>
        <translation>Máquina a vigilar:</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>este equipo</translation>
    </message>
    <message>
        <source>Leave it empty to watch this computer. To watch another machine, give the address of the Prometheus node_exporter it runs: http://HOST:PORT or https://HOST:PORT (port 9100 when left out). A user name and password for it are read from your ~/.netrc. After OK the sensors and every diagram come from that machine.</source>
        <translation>Déjelo vacío para vigilar este equipo. Para otra máquina, indique la dirección del node_exporter de Prometheus que se ejecuta en ella: http://HOST:PUERTO o https://HOST:PUERTO (puerto 9100 si se omite). El usuario y la contraseña se leen de su ~/.netrc. Tras Aceptar, los sensores y cada diagrama vienen de esa máquina.</translation>
    </message>
    <message>
        <source>Certificate authority file (https, optional):</source>
        <translation>Archivo de autoridad de certificación (https, opcional):</translation>
    </message>
    <message>
        <source>the system&apos;s certificates</source>
        <translation>los certificados del sistema</translation>
    </message>
    <message>
        <source>Instance (a Prometheus server watches several machines):</source>
        <translation>Instancia (un servidor Prometheus vigila varias máquinas):</translation>
    </message>
    <message>
        <source>The address of a Prometheus server lists here the node_exporters it watches; its diagrams then start with the last 100 seconds.</source>
        <translation>La dirección de un servidor Prometheus lista aquí los node_exporter que vigila; sus diagramas empiezan entonces con los últimos 100 segundos.</translation>
    </message>
    <message>
        <source>Asking %1 what it is…</source>
        <translation>Preguntando a %1 qué es…</translation>
    </message>
    <message>
        <source>A node_exporter: the machine it runs on is shown.</source>
        <translation>Un node_exporter: se muestra la máquina en la que se ejecuta.</translation>
    </message>
    <message>
        <source>The machine cannot be reached: %1</source>
        <translation>No se puede acceder a la máquina: %1</translation>
    </message>
    <message>
        <source>The Prometheus server does not list its machines: %1</source>
        <translation>El servidor Prometheus no lista sus máquinas: %1</translation>
    </message>
    <message>
        <source>down: %1</source>
        <translation>caída: %1</translation>
    </message>
    <message>
        <source>%1 (not watched by the server)</source>
        <translation>%1 (no vigilada por el servidor)</translation>
    </message>
    <message>
        <source>The Prometheus server watches no node_exporter.</source>
        <translation>El servidor Prometheus no vigila ningún node_exporter.</translation>
    </message>
    <message>
        <source>A Prometheus server: choose the machine to show. Its diagrams start with the last 100 seconds.</source>
        <translation>Un servidor Prometheus: elija la máquina que mostrar. Sus diagramas empiezan con los últimos 100 segundos.</translation>
    </message>
    <message>
        <source>The values travel unencrypted over http://: beyond your own network, use https://. A password from ~/.netrc is sent only over https://.</source>
        <translation>Los valores viajan sin cifrar por http://: fuera de su red, use https://. Una contraseña de ~/.netrc solo se envía por https://.</translation>
    </message>
    <message>
        <source>Memory metric settings for User and Free cannot be the same.</source>
        <translation>Las métricas de memoria Usada y Libre no pueden ser iguales.</translation>
    </message>
    <message>
        <source>Network metric settings for Upload and Download cannot be the same.</source>
        <translation>Las métricas de red Subida y Descarga no pueden ser iguales.</translation>
    </message>
    <message>
        <source>Disk metric settings cannot be the same. Metric 2 is optional.</source>
        <translation>Las métricas de disco no pueden ser iguales. La métrica 2 es opcional.</translation>
    </message>
    <message>
        <source>The machine&apos;s address cannot be used: %1.</source>
        <translation>No se puede usar la dirección de la máquina: %1.</translation>
    </message>
    <message>
        <source>The Prometheus server watches no node_exporter: there is no machine to show.</source>
        <translation>El servidor Prometheus no vigila ningún node_exporter: no hay máquina que mostrar.</translation>
    </message>
    <message>
        <source>The instance %1 is not watched by the Prometheus server.</source>
        <translation>El servidor Prometheus no vigila la instancia %1.</translation>
    </message>
    <message>
        <source>Boost: %1</source>
        <translation>Ganancia: %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>Unable to open %1 in a web browser</source>
        <translation>No se puede abrir %1 en un navegador web</translation>
    </message>
    <message>
        <source>the host name is not known</source>
        <translation>el nombre del host es desconocido</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>la conexión fue rechazada</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>sin respuesta a tiempo</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>el certificado del servidor no es de confianza</translation>
    </message>
    <message>
        <source>the TLS connection failed</source>
        <translation>la conexión TLS falló</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>no se puede leer el archivo de la CA</translation>
    </message>
    <message>
        <source>only http:// and https:// are served</source>
        <translation>solo se admiten http:// y https://</translation>
    </message>
    <message>
        <source>the server closed the connection without an answer</source>
        <translation>el servidor cerró la conexión sin responder</translation>
    </message>
    <message>
        <source>the answer&apos;s compression is broken</source>
        <translation>la compresión de la respuesta está dañada</translation>
    </message>
    <message>
        <source>the HTTP client library (%1) is not installed</source>
        <translation>la biblioteca HTTP (%1) no está instalada</translation>
    </message>
    <message>
        <source>the HTTP client could not start</source>
        <translation>el cliente HTTP no pudo iniciarse</translation>
    </message>
    <message>
        <source>the answer is larger than %1 MiB</source>
        <translation>la respuesta supera %1 MiB</translation>
    </message>
    <message>
        <source>the server refused the user name and password (401; they are read from ~/.netrc)</source>
        <translation>el servidor rechazó el usuario y la contraseña (401; se leen de ~/.netrc)</translation>
    </message>
    <message>
        <source>the server asks for a user name and password (401), which are sent only over https://</source>
        <translation>el servidor pide usuario y contraseña (401), que solo se envían por https://</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>el servidor respondió %1</translation>
    </message>
    <message>
        <source>the server answered %1: %2</source>
        <translation>el servidor respondió %1: %2</translation>
    </message>
    <message>
        <source>no answer yet</source>
        <translation>aún sin respuesta</translation>
    </message>
    <message>
        <source>The machine %1 has not answered yet</source>
        <translation>La máquina %1 aún no ha respondido</translation>
    </message>
    <message>
        <source>The machine %1 cannot be reached: %2</source>
        <translation>No se puede acceder a la máquina %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no address of a node_exporter: give http:// or https://</source>
        <translation>&quot;%1&quot; no es la dirección de un node_exporter: indique http:// o https://</translation>
    </message>
    <message>
        <source>the address holds a user name: user names and passwords are read from ~/.netrc</source>
        <translation>la dirección contiene un usuario: usuarios y contraseñas se leen de ~/.netrc</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host</source>
        <translation>&quot;%1&quot; no es un host</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host and port</source>
        <translation>&quot;%1&quot; no es un host y puerto</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no host name</source>
        <translation>&quot;%1&quot; no es un nombre de host</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no port</source>
        <translation>&quot;%1&quot; no es un puerto</translation>
    </message>
    <message>
        <source>the address&apos;s path holds a blank or a letter outside ASCII</source>
        <translation>la ruta de la dirección contiene un espacio o una letra fuera de ASCII</translation>
    </message>
    <message>
        <source>cannot be reached</source>
        <translation>inaccesible</translation>
    </message>
    <message>
        <source>the answer is no metrics text (%1)</source>
        <translation>la respuesta no es un texto de métricas (%1)</translation>
    </message>
    <message>
        <source>The server &quot;%1&quot; cannot be used: %2</source>
        <translation>No se puede usar el servidor &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the answer is no JSON</source>
        <translation>la respuesta no es JSON</translation>
    </message>
    <message>
        <source>the server answers: %1</source>
        <translation>el servidor responde: %1</translation>
    </message>
    <message>
        <source>the answer is no answer of a Prometheus server</source>
        <translation>la respuesta no es de un servidor Prometheus</translation>
    </message>
    <message>
        <source>the answer lists no targets</source>
        <translation>la respuesta no lista destinos</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>it watches no node_exporter</source>
        <translation>no vigila ningún node_exporter</translation>
    </message>
    <message>
        <source>The Prometheus server at %1 watches no node_exporter</source>
        <translation>El servidor Prometheus en %1 no vigila ningún node_exporter</translation>
    </message>
    <message>
        <source>not watched by the Prometheus server at %1</source>
        <translation>no vigilada por el servidor Prometheus en %1</translation>
    </message>
    <message>
        <source>The instance %1 is not watched by the Prometheus server at %2</source>
        <translation>El servidor Prometheus en %2 no vigila la instancia %1</translation>
    </message>
    <message>
        <source>its last scrape failed</source>
        <translation>su última recogida falló</translation>
    </message>
    <message>
        <source>The instance %1 is down: %2</source>
        <translation>La instancia %1 está caída: %2</translation>
    </message>
    <message>
        <source>newest sample %1 s old</source>
        <translation>última muestra de hace %1 s</translation>
    </message>
    <message>
        <source>there is no session bus</source>
        <translation>no hay bus de sesión</translation>
    </message>
    <message>
        <source>alerts are shown on the window only: the desktop&apos;s notification service does not answer (%1)</source>
        <translation>las alertas solo se muestran en la ventana: el servicio de notificaciones del escritorio no responde (%1)</translation>
    </message>
    <message>
        <source>The sensors are being read…</source>
        <translation>Leyendo los sensores…</translation>
    </message>
    <message>
        <source>no lock can be had for the settings file (%1): nothing keeps a second gadget from writing it</source>
        <translation>no se puede obtener un bloqueo para el archivo de configuración (%1): nada impide que un segundo gadget lo escriba</translation>
    </message>
    <message>
        <source>the job of a Prometheus server&apos;s instance, where several jobs watch it</source>
        <translation>el job de una instancia de un servidor Prometheus, donde varios jobs la vigilan</translation>
    </message>
    <message>
        <source>watched under several jobs: %1</source>
        <translation>vigilada por varios jobs: %1</translation>
    </message>
    <message>
        <source>The instance %1 is watched under several jobs (%2): choose one in the settings</source>
        <translation>La instancia %1 es vigilada por varios jobs (%2): elija uno en la configuración</translation>
    </message>
    <message>
        <source>Several jobs watch %1: choose the one to show.</source>
        <translation>Varios jobs vigilan %1: elija el que se mostrará.</translation>
    </message>
    <message>
        <source>Choose the machine to show: several jobs watch its instance.</source>
        <translation>Elija la máquina que se mostrará: varios jobs vigilan su instancia.</translation>
    </message>
    <message>
        <source>the instance %1 is watched under several jobs (%2): give one with --job</source>
        <translation>la instancia %1 es vigilada por varios jobs (%2): indique uno con --job</translation>
    </message>
    <message>
        <source>--job names the job of an instance: give it with --instance</source>
        <translation>--job nombra el job de una instancia: indíquelo con --instance</translation>
    </message>
    <message>
        <source>a %1 line without a metric name</source>
        <translation>una línea %1 sin nombre de métrica</translation>
    </message>
    <message>
        <source>an unknown metric type &quot;%1&quot;</source>
        <translation>un tipo de métrica desconocido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a sample without a metric name</source>
        <translation>una muestra sin nombre de métrica</translation>
    </message>
    <message>
        <source>a label without a name</source>
        <translation>una etiqueta sin nombre</translation>
    </message>
    <message>
        <source>label %1 without &quot;=&quot;</source>
        <translation>etiqueta %1 sin &quot;=&quot;</translation>
    </message>
    <message>
        <source>label %1 without a properly quoted value</source>
        <translation>etiqueta %1 sin un valor bien entrecomillado</translation>
    </message>
    <message>
        <source>a value that is no number: &quot;%1&quot;</source>
        <translation>un valor que no es un número: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a timestamp that is no integer: &quot;%1&quot;</source>
        <translation>una marca de tiempo que no es un entero: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>text after the timestamp</source>
        <translation>texto tras la marca de tiempo</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>la línea %1 supera los %2 bytes</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <source>the answer holds no %1</source>
        <translation>la respuesta no contiene ningún %1</translation>
    </message>
    <message>
        <source>a sample of the answer is no sample</source>
        <translation>una muestra de la respuesta no es una muestra</translation>
    </message>
    <message>
        <source>no steps asked for</source>
        <translation>no se pidieron pasos</translation>
    </message>
    <message>
        <source>a series of the answer is no series</source>
        <translation>una serie de la respuesta no es una serie</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>conectando</translation>
    </message>
    <message>
        <source>up</source>
        <translation>activo</translation>
    </message>
    <message>
        <source>down</source>
        <translation>caído</translation>
    </message>
    <message>
        <source>Desktop Effects</source>
        <translation>Efectos de escritorio</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>Blurs what lies behind windows</source>
        <translation>Desenfoca lo que hay tras las ventanas</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Color de acento</translation>
    </message>
    <message>
        <source>Apply accent color to title bars and</source>
        <translation>Color de acento en barras de título</translation>
    </message>
    <message>
        <source>window borders</source>
        <translation>y bordes de ventana</translation>
    </message>
    <message>
        <source>byte</source>
        <translation>byte</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>bytes</translation>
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
        <translation>bit</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>bits</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>Kbps</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message>
        <source>Gbps</source>
        <translation>Gbps</translation>
    </message>
    <message>
        <source>Tbps</source>
        <translation>Tbps</translation>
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
        <translation>RPM</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>L/h</source>
        <translation>L/h</translation>
    </message>
    <message>
        <source>/s</source>
        <translation>/s</translation>
    </message>
    <message>
        <source>The first column is already chosen for this computer: check it, and change what you like.</source>
        <translation>La primera columna ya está elegida para este equipo: revísela y cambie lo que quiera.</translation>
    </message>
    <message>
        <source>the transfer was ended</source>
        <translation>la transferencia se interrumpió</translation>
    </message>
    <message>
        <source>the answer ended early</source>
        <translation>la respuesta terminó antes de tiempo</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not HTTP</source>
        <translation>la respuesta del servidor no es HTTP</translation>
    </message>
    <message>
        <source>the answer is no answer of an Alertmanager</source>
        <translation>la respuesta no es de un Alertmanager</translation>
    </message>
    <message>
        <source>--fleet is for a Prometheus server; %1 is none</source>
        <translation>--fleet es para un servidor Prometheus; %1 no lo es</translation>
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
        <translation>Uso: tellvane-sensors [--root CARPETA | --server URL [--ca ARCHIVO] [--instance NOMBRE [--job JOB] | --fleet]]
Lista cada elemento de hardware y cada sensor que el gadget puede mostrar, con identificadores,
tipos y valores actuales (dos muestras con un segundo de diferencia, para que se vean las tasas).

  --root CARPETA     leer el árbol de archivos de la máquina bajo CARPETA (un /proc y un /sys capturados)
  --server URL       leer el node_exporter de otra máquina (http://HOST:PUERTO, https://...);
                     la dirección de un servidor Prometheus lista las instancias que vigila
  --instance NOMBRE  con un servidor Prometheus: leer esa instancia (como la nombran sus destinos)
  --job JOB          con --instance: el job que la vigila, donde varios lo hacen
  --fleet            con un servidor Prometheus: cada máquina que vigila, una línea cada una,
                     la peor primero, separada por tabuladores, tras una línea de cabecera
  --ca ARCHIVO       comprobar el certificado de un servidor https con esta CA, no con la del sistema
  -h, --help         mostrar este texto
  --version          mostrar la versión

Estado de salida: 0 listado, 1 no se pudo listar nada, 2 opción, raíz o dirección errónea.
</translation>
    </message>
    <message>
        <source>--fleet lists every machine of the server: give it without --instance</source>
        <translation>--fleet lista todas las máquinas del servidor: páselo sin --instance</translation>
    </message>
    <message>
        <source>--fleet lists a Prometheus server&apos;s machines: give it with --server</source>
        <translation>--fleet lista las máquinas de un servidor Prometheus: páselo con --server</translation>
    </message>
    <message>
        <source>%1 is no Prometheus server</source>
        <translation>%1 no es un servidor Prometheus</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>Hottest</source>
        <translation>Más caliente</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memoria</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bajada</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Subida</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Disco</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Encendido</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alertas</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 d %2 h</translation>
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
        <translation>Alertas de ninguna máquina</translation>
    </message>
    <message>
        <source>stale</source>
        <translation>obsoleto</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>silenced</source>
        <translation>silenciada</translation>
    </message>
    <message>
        <source>Instance %1, job %2. Return opens it in a gadget of its own.</source>
        <translation>Instancia %1, job %2. Intro la abre en un gadget propio.</translation>
    </message>
    <message>
        <source>Fleet - Hardware Status</source>
        <translation>Flota - Estado del hardware</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Máquinas</translation>
    </message>
    <message>
        <source>Asking %1…</source>
        <translation>Preguntando a %1…</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2. The rows show its last numbers.</source>
        <translation>No se puede leer %1: %2. Las filas muestran sus últimos valores.</translation>
    </message>
    <message>
        <source>%1: machines %2, alerts firing %3</source>
        <translation>%1: máquinas %2, alertas activas %3</translation>
    </message>
    <message>
        <source>The Alertmanager cannot be read: %1</source>
        <translation>No se puede leer el Alertmanager: %1</translation>
    </message>
    <message>
        <source>&amp;Fleet…</source>
        <translation>&amp;Flota…</translation>
    </message>
    <message>
        <source>the fleet</source>
        <translation>la flota</translation>
    </message>
    <message>
        <source>The fleet is that of a Prometheus server: choose one as the machine to show (Settings, Machine).</source>
        <translation>La flota es la de un servidor Prometheus: elija uno como máquina que mostrar (Configuración, Máquina).</translation>
    </message>
    <message>
        <source>Asking %1 whether it is a Prometheus server.</source>
        <translation>Preguntando a %1 si es un servidor Prometheus.</translation>
    </message>
    <message>
        <source>Only a Prometheus server has a fleet: %1.</source>
        <translation>Solo un servidor Prometheus tiene flota: %1.</translation>
    </message>
    <message>
        <source>Every machine %1 watches, a row each.</source>
        <translation>Cada máquina que %1 vigila, una fila cada una.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>Resolved: %1 on %2</source>
        <translation>Resuelta: %1 en %2</translation>
    </message>
    <message>
        <source>The gadget for %1 could not be started.</source>
        <translation>No se pudo iniciar el gadget de %1.</translation>
    </message>
</context>
<context>
    <name>Tellvane::Tellvane</name>
    <message>
        <source>cannot be shown</source>
        <translation>no se puede mostrar</translation>
    </message>
</context>
</TS>
