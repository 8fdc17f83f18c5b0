#include "kolvar/KolvarTexts.h"

#include "kolvar/KolvarPoints.h"

#include <QStringList>

namespace datagen::kolvar {

using ::kolvar::Meridian;

namespace {

struct Page
{
    const char *file;
    const char *title;
};

const Page pages[] = {
    {"KOL-0.htm", "Introducción"},
    {"KOL-1-a.htm", "Instalación y configuración"},
    {"KOL-1-b.htm", "Datos del consultante y lectura"},
    {"KOL-1-c.htm", "Consulta de datos"},
    {"KOL-1-e.htm", "Puntos de medición"},
    {"KOL-1-f.htm", "Detección de problemas"},
    {"KOL.htm", "Ryodoraku"},
};

// The page bodies, in the order of `pages`; the measuring-point page gets
// its table from the point data.
const char *const bodies[] = {
    // KOL-0.htm
    "<p><b>Kolvar</b> es un programa de apoyo para el terapeuta que trabaja con el método "
    "Ryodoraku. Permite:</p>"
    "<ul>"
    "<li>llevar la ficha de cada consultante, con su historial, su foto y su informe;</li>"
    "<li>anotar lecturas de los 24 puntos de medida (12 meridianos en cada lado del cuerpo);</li>"
    "<li>consultar y comparar lecturas en gráficas de líneas y de barras;</li>"
    "<li>estudiar una lectura según los cinco elementos y elegir puntos de tratamiento;</li>"
    "<li>buscar puntos de acupuntura y consultar plantas, flores de Bach, elixires y homeopatía.</li>"
    "</ul>"
    "<p>Los valores de cada punto se escriben a mano; el programa los lleva a una escala común "
    "de 0 a 160 para que todas las lecturas se puedan comparar.</p>"
    "<p><b>Importante:</b> Kolvar es una herramienta de registro y orientación. No sustituye "
    "el diagnóstico ni el tratamiento de un profesional sanitario.</p>",
    // KOL-1-a.htm
    "<h3>Carpetas</h3>"
    "<p>Todo se guarda en la carpeta del programa:</p>"
    "<ul>"
    "<li><b>Kolvar\\Dades</b>: tablas (consultantes, lecturas, puntos, datos del centro);</li>"
    "<li><b>Kolvar\\Imatges</b>: dibujos de los puntos;</li>"
    "<li><b>Kolvar\\Img_cli</b>: fotos de los consultantes;</li>"
    "<li><b>Kolvar\\Informes</b>: informes de cada consultante;</li>"
    "<li><b>Kolvar\\Odades</b> y <b>Kolvar\\Ayuda</b>: textos y páginas de ayuda;</li>"
    "<li><b>Reg_Kolvar.INI</b>: la configuración del programa.</li>"
    "</ul>"
    "<p>Para hacer una copia de seguridad basta con copiar la carpeta <b>Kolvar</b> y el "
    "archivo <b>Reg_Kolvar.INI</b>.</p>"
    "<h3>Primer inicio</h3>"
    "<p>La primera vez se muestra el acuerdo de uso; al aceptarlo no vuelve a aparecer.</p>"
    "<h3>Menú Configurar</h3>"
    "<ul>"
    "<li><b>Datos del Centro</b>: nombre, dirección y contacto que salen en las fichas impresas.</li>"
    "<li><b>Valor Total Indice</b>: el valor máximo de la escala de su aparato de medida. Viene "
    "ajustado a 160; si su aparato da, por ejemplo, valores hasta 200, escriba 200 y el programa "
    "convertirá cada valor a la escala de 160.</li>"
    "<li><b>Escala puntos Ryodoraku</b>: corrige además cada valor según la media propia de su "
    "meridiano.</li>"
    "<li><b>Indicador</b>: forma del indicador de la ventana de lectura.</li>"
    "<li><b>Ajuste horario</b>: horas que se restan a la hora de la lectura en el reloj de los "
    "órganos (horario de verano o de invierno).</li>"
    "<li><b>Color ventana principal</b>, <b>Formato fecha</b> e <b>Impresora</b> (mostrar el "
    "cuadro de impresión antes de imprimir).</li>"
    "</ul>",
    // KOL-1-b.htm
    "<h3>Ficha del consultante</h3>"
    "<p>En <b>Ryodoraku &gt; Insetar datos</b> se abre la lista de consultantes. Pulse "
    "<b>Nuevo</b>, rellene la ficha y pulse <b>Confirmar</b>. Para poder tomar una lectura son "
    "obligatorios la <b>fecha de nacimiento</b>, el <b>sexo</b> y el <b>grupo sanguíneo</b>.</p>"
    "<p>En la pestaña <b>Historial</b> se anotan la medicación, los hábitos, la alimentación y "
    "las enfermedades. Con el botón derecho sobre la foto se puede capturar, abrir, ampliar o "
    "borrar la foto del consultante.</p>"
    "<h3>Tomar una lectura</h3>"
    "<ol>"
    "<li>Haga doble clic sobre el nombre del consultante.</li>"
    "<li>La ventana de lectura muestra el punto que toca medir, su dibujo con una marca roja y "
    "su localización.</li>"
    "<li>Escriba el valor medido y pulse <b>Intro</b>; el programa pasa al punto siguiente.</li>"
    "<li><b>Anular ultimo valor</b> vuelve al punto anterior. Un clic sobre un punto de la "
    "gráfica permite medirlo de nuevo.</li>"
    "<li>Tras el último punto, conteste <b>Sí</b> a \"LECTURA TERMINADA. GRABAR?\" para guardar "
    "la lectura.</li>"
    "</ol>"
    "<p>Orden de medida: mano izquierda, mano derecha, pie izquierdo y pie derecho; en cada mano "
    "P, MC, C, ID, TC, IG y en cada pie BP, H, R, V, VB, E. Vea "
    "<a href=\"%1KOL-1-e.htm\">Puntos de medición</a>.</p>",
    // KOL-1-c.htm
    "<p>En <b>Ryodoraku &gt; Consultar datos</b> elija un consultante: aparece la lista de sus "
    "lecturas con el número, la fecha y el tipo.</p>"
    "<ul>"
    "<li>Un doble clic sobre una lectura la carga y la dibuja; un segundo doble clic sobre otra "
    "lectura permite compararlas.</li>"
    "<li>Las pestañas muestran las dos lecturas en líneas o en barras, y la comparación de "
    "izquierda y derecha.</li>"
    "<li>La línea <b>Teorico</b> marca el valor de referencia de cada punto.</li>"
    "<li>El botón <b>5 elementos</b> analiza la última lectura cargada: cada valor se clasifica "
    "en siete franjas, de Gran Vacio (10 o menos) a Gran Plenitud (121 o más), y se proponen "
    "puntos de tratamiento.</li>"
    "</ul>"
    "<p>Las gráficas se pueden imprimir o copiar al portapapeles.</p>",
    // KOL-1-e.htm
    "<p>Se miden doce puntos en cada lado del cuerpo: seis en la muñeca (H1 a H6) y seis en el "
    "pie y el tobillo (F1 a F6). Son los puntos representativos de cada meridiano.</p>"
    "<p><img src=\"%1\" alt=\"Puntos Ryodoraku\"></p>"
    "%2"
    "<p>En las gráficas cada punto se nombra con su código y su lado, por ejemplo "
    "<b>P9 izq</b> o <b>P9 der</b>. En el buscador de puntos de acupuntura, la referencia lleva "
    "delante una <b>i</b> (izquierda) o una <b>d</b> (derecha): <b>iP9</b>, <b>dP9</b>.</p>"
    "<h3>Consejos para medir</h3>"
    "<ul>"
    "<li>Mida siempre en las mismas condiciones: consultante en reposo, sin haber comido ni "
    "hecho ejercicio justo antes, y a una temperatura agradable.</li>"
    "<li>Mantenga la misma presión y el mismo tiempo de contacto en todos los puntos.</li>"
    "<li>Humedezca el electrodo de la misma manera en cada punto.</li>"
    "</ul>",
    // KOL-1-f.htm
    "<dl>"
    "<dt><b>\"Error de configuración de windows!!\" al abrir la ficha del consultante</b></dt>"
    "<dd>La fecha de nacimiento no se puede leer. Compruebe que el formato de fecha del sistema "
    "es día/mes/año y que la ficha tiene día, mes y año.</dd>"
    "<dt><b>\"Error!\" al escribir un valor</b></dt>"
    "<dd>El valor debe ser un número entero. Compruebe también en <b>Configurar &gt; Valor Total "
    "Indice</b> que hay un valor mayor que 0 (por ejemplo 160).</dd>"
    "<dt><b>No sale el dibujo del punto</b></dt>"
    "<dd>Faltan archivos en la carpeta <b>Kolvar\\Imatges</b>. Vuelva a instalar el programa; "
    "sus datos no se pierden.</dd>"
    "<dt><b>No se abre una tabla</b></dt>"
    "<dd>Compruebe que la carpeta <b>Kolvar\\Dades</b> existe y que se puede escribir en ella.</dd>"
    "<dt><b>El acuerdo de uso aparece cada vez</b></dt>"
    "<dd>El programa no puede guardar <b>Reg_Kolvar.INI</b>: compruebe que se puede escribir en "
    "la carpeta del programa.</dd>"
    "<dt><b>La lectura no se guarda</b></dt>"
    "<dd>Solo se guarda si se contesta <b>Sí</b> a \"LECTURA TERMINADA. GRABAR?\" después del "
    "último punto.</dd>"
    "</dl>",
    // KOL.htm
    "<p><b>Ryodoraku</b> es un método japonés de los años cincuenta que mide la conductividad "
    "eléctrica de la piel en puntos escogidos. <i>Ryodoraku</i> significa \"línea de buena "
    "conducción\": a lo largo de los meridianos de la acupuntura la piel conduce mejor la "
    "corriente.</p>"
    "<p>Se mide un punto representativo de cada uno de los doce meridianos, a ambos lados del "
    "cuerpo. Comparando los 24 valores entre sí y con un valor de referencia se ve qué "
    "meridianos están por encima (plenitud) o por debajo (vacío) de lo normal, y si hay "
    "diferencias entre izquierda y derecha.</p>"
    "<h3>Franjas de valores (escala de 160)</h3>"
    "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
    "<tr><th>Franja</th><th>Valores</th></tr>"
    "<tr><td>GP Gran Plenitud</td><td>121 o más</td></tr>"
    "<tr><td>P Plenitud</td><td>91 a 120</td></tr>"
    "<tr><td>LP Ligera Plenitud</td><td>61 a 90</td></tr>"
    "<tr><td>N Normal</td><td>40 a 60</td></tr>"
    "<tr><td>LV Ligero Vacio</td><td>26 a 39</td></tr>"
    "<tr><td>V Vacio</td><td>11 a 25</td></tr>"
    "<tr><td>GV Gran Vacio</td><td>10 o menos</td></tr>"
    "</table>"
    "<p>La medida orienta al terapeuta; su valor depende de medir siempre con el mismo aparato y "
    "de la misma manera.</p>",
};

QString navigation(const QString &linkPrefix)
{
    QStringList links;
    for (const Page &page : pages)
        links << QStringLiteral("<a href=\"%1%2\">%3</a>")
                     .arg(linkPrefix, QLatin1String(page.file), QString::fromUtf8(page.title));
    return QStringLiteral("<p>") + links.join(QStringLiteral(" | ")) + QStringLiteral("</p><hr>");
}

QString pointTable()
{
    QString rows;
    for (int m = 0; m < ::kolvar::MeridianCount; ++m) {
        const MeasuringPoint &point = measuringPoint(Meridian(m));
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                    .arg(QLatin1String(point.ryodoraku), ::kolvar::meridianName(Meridian(m)),
                         QLatin1String(point.code), QLatin1String(point.chinese),
                         QString::fromUtf8(point.location));
    }
    return QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
                          "<tr><th>Código</th><th>Meridiano</th><th>Punto</th><th>Nombre chino</th>"
                          "<th>Localización</th></tr>")
           + rows + QStringLiteral("</table>");
}

TextFile page(int index, const QString &linkPrefix)
{
    QString body = QString::fromUtf8(bodies[index]);
    if (QLatin1String(pages[index].file) == QLatin1String("KOL-1-e.htm"))
        body = body.arg(linkPrefix + QStringLiteral("../Imatges/graf1.JPG"), pointTable());
    else if (body.contains(QLatin1String("%1")))
        body = body.arg(linkPrefix);
    const QString title = QString::fromUtf8(pages[index].title);
    return {QLatin1String(pages[index].file),
            QStringLiteral("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=windows-1252\">\n<title>Kolvar - %1</title>\n</head>\n"
                           "<body>\n%2\n<h2>%1</h2>\n%3\n</body>\n</html>\n")
                .arg(title, navigation(linkPrefix), body)};
}

struct Sign
{
    const char *file;
    const char *name;
    const char *dates;
    const char *element;
    const char *ruler;
    const char *body;
    const char *traits;
};

const Sign signs[] = {
    {"ARIES.txt", "ARIES", "del 21 de marzo al 20 de abril", "Fuego, cardinal", "Marte", "la cabeza y la cara",
     "Tradicionalmente se le atribuyen iniciativa, energía, franqueza y valor, con tendencia a la "
     "impaciencia y a los arranques de genio. Se le aconseja moderar las prisas y cuidar el descanso."},
    {"TAURO.txt", "TAURO", "del 21 de abril al 21 de mayo", "Tierra, fijo", "Venus", "el cuello y la garganta",
     "Se le atribuyen constancia, paciencia, sentido práctico y gusto por la comodidad y la buena "
     "mesa, con tendencia a la terquedad. Se le aconseja moverse con regularidad y comer con medida."},
    {"GEMINIS.txt", "GÉMINIS", "del 22 de mayo al 21 de junio", "Aire, mutable", "Mercurio",
     "los hombros, los brazos, las manos y los pulmones",
     "Se le atribuyen curiosidad, agilidad mental, facilidad de palabra y gusto por el cambio, con "
     "tendencia a la dispersión y al nerviosismo. Se le aconseja ordenar sus horarios y respirar "
     "con calma."},
    {"CANCER.txt", "CÁNCER", "del 22 de junio al 22 de julio", "Agua, cardinal", "la Luna", "el pecho y el estómago",
     "Se le atribuyen sensibilidad, memoria, apego al hogar y a la familia y espíritu protector, "
     "con tendencia a los cambios de ánimo. Se le aconseja cuidar la digestión en los momentos de "
     "preocupación."},
    {"LEO.txt", "LEO", "del 23 de julio al 23 de agosto", "Fuego, fijo", "el Sol", "el corazón y la espalda",
     "Se le atribuyen generosidad, confianza en sí mismo, alegría y capacidad de mando, con "
     "tendencia al orgullo. Se le aconseja no cargar con todo y cuidar la espalda."},
    {"VIRGO.txt", "VIRGO", "del 24 de agosto al 23 de septiembre", "Tierra, mutable", "Mercurio",
     "el vientre y los intestinos",
     "Se le atribuyen orden, espíritu de análisis, sentido del deber y gusto por el trabajo bien "
     "hecho, con tendencia a la preocupación y al exceso de crítica. Se le aconseja relajarse y "
     "cuidar la alimentación."},
    {"LIBRA.txt", "LIBRA", "del 24 de septiembre al 23 de octubre", "Aire, cardinal", "Venus",
     "los riñones y la zona lumbar",
     "Se le atribuyen sentido del equilibrio y de la justicia, amabilidad, diplomacia y gusto por "
     "la belleza, con tendencia a la indecisión. Se le aconseja beber agua suficiente y cuidar la "
     "zona lumbar."},
    {"ESCORPIO.txt", "ESCORPIO", "del 24 de octubre al 22 de noviembre", "Agua, fijo", "Marte (y Plutón)",
     "los órganos genitales y la vejiga",
     "Se le atribuyen intensidad, voluntad firme, intuición y capacidad de renovarse, con "
     "tendencia a guardarse las emociones. Se le aconseja expresar lo que siente y cuidar la "
     "eliminación."},
    {"SAGITARIO.txt", "SAGITARIO", "del 23 de noviembre al 21 de diciembre", "Fuego, mutable", "Júpiter",
     "las caderas, los muslos y el hígado",
     "Se le atribuyen optimismo, gusto por los viajes y el saber, sinceridad y sentido del humor, "
     "con tendencia a los excesos. Se le aconseja moderación en la mesa y ejercicio al aire libre."},
    {"CAPRICORNIO.txt", "CAPRICORNIO", "del 22 de diciembre al 20 de enero", "Tierra, cardinal", "Saturno",
     "las rodillas, los huesos y la piel",
     "Se le atribuyen responsabilidad, constancia, ambición y sentido práctico, con tendencia a "
     "la rigidez y al exceso de trabajo. Se le aconseja descansar y cuidar las articulaciones."},
    {"ACUARIO.txt", "ACUARIO", "del 21 de enero al 18 de febrero", "Aire, fijo", "Saturno (y Urano)",
     "las pantorrillas, los tobillos y la circulación",
     "Se le atribuyen independencia, originalidad, espíritu solidario y apertura a lo nuevo, con "
     "tendencia al distanciamiento. Se le aconseja mantener horarios regulares y mover las piernas."},
    {"PISCIS.txt", "PISCIS", "del 19 de febrero al 20 de marzo", "Agua, mutable", "Júpiter (y Neptuno)", "los pies",
     "Se le atribuyen sensibilidad, imaginación, compasión y facilidad para adaptarse, con "
     "tendencia a dejarse llevar por el ambiente. Se le aconseja cuidar el descanso y los pies."},
};

} // namespace

QList<TextFile> helpPages()
{
    QList<TextFile> files;
    for (int i = 0; i < int(std::size(pages)); ++i)
        files << page(i, QString());
    return files;
}

TextFile troubleshootingPage(const QString &linkPrefix)
{
    for (int i = 0; i < int(std::size(pages)); ++i) {
        if (QLatin1String(pages[i].file) == QLatin1String("KOL-1-f.htm"))
            return page(i, linkPrefix);
    }
    return {};
}

QList<TextFile> signTexts()
{
    QList<TextFile> files;
    for (const Sign &sign : signs)
        files << TextFile{QLatin1String(sign.file),
                          QStringLiteral("%1\n%2\n\nElemento y modo: %3.\nPlaneta regente: %4.\n"
                                         "Zona del cuerpo asociada: %5.\n\n%6\n\n"
                                         "Texto orientativo basado en la astrología tradicional.\n")
                              .arg(QString::fromUtf8(sign.name), QString::fromUtf8(sign.dates),
                                   QString::fromUtf8(sign.element), QString::fromUtf8(sign.ruler),
                                   QString::fromUtf8(sign.body), QString::fromUtf8(sign.traits))};
    return files;
}

QList<TextFile> maritalStatusLists()
{
    return {{QStringLiteral("fem.txt"),
             QStringLiteral("SOLTERA\nCASADA\nPAREJA DE HECHO\nSEPARADA\nDIVORCIADA\nVIUDA\n")},
            {QStringLiteral("mas.txt"),
             QStringLiteral("SOLTERO\nCASADO\nPAREJA DE HECHO\nSEPARADO\nDIVORCIADO\nVIUDO\n")}};
}

} // namespace datagen::kolvar
