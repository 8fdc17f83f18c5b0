#include "kolvar/HomeoData.h"

#include "ShippedTree.h"
#include "kolvar/HomeoTables.h"
#include "kolvar/KolvarTableFiles.h"

namespace datagen::kolvar {

namespace {

using ::kolvar::HomeoCategory;
namespace HomeoTable = ::kolvar::HomeoTable;

const char *const indications[] = {
    "Ansiedad y nerviosismo", "Insomnio", "Cansancio y agotamiento", "Resfriado y gripe",
    "Digestión pesada", "Golpes y contusiones", "Calambres y espasmos", "Problemas de piel",
    "Huesos y articulaciones", "Alergias estacionales",
};

const char *const chakras[] = {
    "1 - Raíz (Muladhara)",       "2 - Sacro (Svadhisthana)", "3 - Plexo solar (Manipura)",
    "4 - Corazón (Anahata)",      "5 - Garganta (Vishuddha)", "6 - Tercer ojo (Ajna)",
    "7 - Corona (Sahasrara)",
};

// What every product of a kind shares. Texts are UTF-8.
struct Kind
{
    HomeoCategory category;
    const char *container;
    const char *presentation;
    const char *dosage;
};

const Kind kinds[] = {
    {HomeoCategory::Compound, "Frasco de gotas de 30 ml",
     "Gotas orales en solución hidroalcohólica. Frasco de vidrio topacio con cuentagotas.",
     "Orientativa: 15 gotas en un poco de agua tres veces al día, fuera de las comidas. La pauta la fija el "
     "terapeuta."},
    {HomeoCategory::TraceElement, "Caja de 28 ampollas bebibles de 2 ml",
     "Solución oral en ampollas de vidrio; se mantiene bajo la lengua un minuto antes de tragarla.",
     "Orientativa: una ampolla al día en ayunas. La pauta la fija el terapeuta."},
    {HomeoCategory::SchuesslerSalt, "Frasco de 80 comprimidos",
     "Comprimidos de lactosa trituración D6 para disolver en la boca.",
     "Orientativa: de 1 a 3 comprimidos, de tres a seis veces al día, dejándolos disolver en la boca."},
};

struct Product
{
    int key;
    HomeoCategory category;
    int chakra;
    const char *name;
    const char *composition;
    const char *indications;
    const char *notes;
};

const Product products[] = {
    {101, HomeoCategory::Compound, 1, "Complejo Arnica",
     "Arnica montana D6, Calendula officinalis D4, Hypericum perforatum D6.",
     "Uso homeopático tradicional tras golpes, contusiones y sobreesfuerzos musculares.",
     "Arnica montana es el remedio clásico de los traumatismos; Calendula y Hypericum la acompañan en las "
     "heridas y las zonas ricas en nervios."},
    {102, HomeoCategory::Compound, 3, "Complejo Nux vomica",
     "Nux vomica D6, Carbo vegetabilis D6, Lycopodium clavatum D6.",
     "Uso homeopático tradicional en digestiones pesadas, hinchazón y gases tras comidas copiosas.",
     "Tres remedios clásicos de la esfera digestiva, descritos para el exceso de comida, los gases y la "
     "pesadez tras comer."},
    {103, HomeoCategory::Compound, 4, "Complejo Passiflora",
     "Passiflora incarnata D2, Ignatia amara D6, Avena sativa D1.",
     "Uso homeopático tradicional en nerviosismo, inquietud y dificultad para conciliar el sueño.",
     "Passiflora y Avena sativa se emplean desde antiguo para calmar; Ignatia se describe para la tensión "
     "emocional."},
    {104, HomeoCategory::Compound, 5, "Complejo Belladonna",
     "Belladonna D6, Aconitum napellus D6, Ferrum phosphoricum D6.",
     "Uso homeopático tradicional al comienzo de resfriados y estados gripales.",
     "Remedios descritos para los primeros momentos de un proceso febril de aparición brusca."},
    {105, HomeoCategory::Compound, 6, "Complejo Allium cepa",
     "Allium cepa D6, Euphrasia officinalis D4, Sabadilla D6.",
     "Uso homeopático tradicional en estornudos, lagrimeo y goteo nasal de temporada.",
     "Allium cepa y Euphrasia se describen para el lagrimeo y la rinitis; Sabadilla para los estornudos en "
     "salvas."},
    {106, HomeoCategory::Compound, 1, "Complejo Rhus toxicodendron",
     "Rhus toxicodendron D6, Bryonia D6, Ruta graveolens D6.",
     "Uso homeopático tradicional en rigidez y molestias de articulaciones, tendones y ligamentos.",
     "Rhus toxicodendron se describe para la rigidez que mejora con el movimiento; Bryonia para el dolor que "
     "empeora con él."},
    {201, HomeoCategory::TraceElement, 5, "Manganeso",
     "Gluconato de manganeso en solución acuosa.",
     "Uso tradicional en la terapia con oligoelementos para el terreno alérgico.",
     "El manganeso es cofactor de numerosas enzimas; en oligoterapia se asocia al terreno alérgico."},
    {202, HomeoCategory::TraceElement, 7, "Cobre-Oro-Plata",
     "Gluconatos de cobre, oro y plata en solución acuosa.",
     "Uso tradicional en la terapia con oligoelementos para el cansancio y las defensas bajas.",
     "Asociación clásica de la oligoterapia para los estados de agotamiento."},
    {203, HomeoCategory::TraceElement, 6, "Litio",
     "Gluconato de litio en solución acuosa, en dosis de oligoelemento.",
     "Uso tradicional en la terapia con oligoelementos para el nerviosismo y los cambios de humor leves.",
     "Dosis muy inferiores a las de los medicamentos con litio; no los sustituye."},
    {204, HomeoCategory::TraceElement, 3, "Magnesio",
     "Gluconato de magnesio en solución acuosa.",
     "Uso tradicional en la terapia con oligoelementos para calambres, tensión muscular y cansancio.",
     "El magnesio interviene en la contracción y la relajación muscular."},
    {205, HomeoCategory::TraceElement, 2, "Zinc-Cobre",
     "Gluconatos de zinc y de cobre en solución acuosa.",
     "Uso tradicional en la terapia con oligoelementos para la piel y el equilibrio hormonal.",
     "El zinc interviene en la renovación de la piel; se asocia al cobre en oligoterapia."},
    {301, HomeoCategory::SchuesslerSalt, 1, "Nº 1 Calcium fluoratum",
     "Calcium fluoratum D12.",
     "Sal de Schüssler de los tejidos elásticos: ligamentos, venas, piel y esmalte dental.",
     "Primera de las doce sales minerales descritas por el doctor Schüssler."},
    {302, HomeoCategory::SchuesslerSalt, 1, "Nº 2 Calcium phosphoricum",
     "Calcium phosphoricum D6.",
     "Sal de Schüssler de los huesos y los dientes; convalecencia y crecimiento.",
     "Sal de la formación de los huesos en la tradición de Schüssler."},
    {303, HomeoCategory::SchuesslerSalt, 5, "Nº 3 Ferrum phosphoricum",
     "Ferrum phosphoricum D12.",
     "Sal de Schüssler de la primera fase de las inflamaciones y de los resfriados.",
     "Se toma al notar los primeros síntomas."},
    {305, HomeoCategory::SchuesslerSalt, 6, "Nº 5 Kalium phosphoricum",
     "Kalium phosphoricum D6.",
     "Sal de Schüssler de los nervios: cansancio mental, estrés y falta de concentración.",
     "Sal de los nervios en la tradición de Schüssler."},
    {307, HomeoCategory::SchuesslerSalt, 3, "Nº 7 Magnesium phosphoricum",
     "Magnesium phosphoricum D6.",
     "Sal de Schüssler de los calambres y los dolores espasmódicos.",
     "Se toma también disuelta en agua caliente, a sorbos."},
    {309, HomeoCategory::SchuesslerSalt, 3, "Nº 9 Natrium phosphoricum",
     "Natrium phosphoricum D6.",
     "Sal de Schüssler del equilibrio ácido-base: acidez y digestiones pesadas.",
     "Sal del metabolismo en la tradición de Schüssler."},
    {311, HomeoCategory::SchuesslerSalt, 2, "Nº 11 Silicea",
     "Silicea D12.",
     "Sal de Schüssler del tejido conjuntivo: piel, cabello y uñas.",
     "Sal del tejido conjuntivo en la tradición de Schüssler."},
};

// Indication (1-based, in the order above) and the products it lists.
const struct
{
    int indication;
    std::initializer_list<int> products;
} links[] = {
    {1, {103, 203, 305}}, {2, {103, 203}},      {3, {202, 305, 302}}, {4, {104, 303, 202}},
    {5, {102, 309}},      {6, {101}},           {7, {204, 307}},      {8, {205, 311}},
    {9, {106, 301, 302}}, {10, {105, 201}},
};

const Kind &kindOf(HomeoCategory category)
{
    return kinds[int(category) - 1];
}

const Product *productByKey(int key)
{
    for (const Product &product : products) {
        if (product.key == key)
            return &product;
    }
    return nullptr;
}

QList<QVariantMap> namedList(const char *const *names, int count)
{
    QList<QVariantMap> rows;
    for (int i = 0; i < count; ++i)
        rows << QVariantMap{{"NOM", QString::fromUtf8(names[i])}, {"CODI", i + 1}};
    return rows;
}

QList<QVariantMap> productRows()
{
    QList<QVariantMap> rows;
    for (const Product &product : products) {
        const Kind &kind = kindOf(product.category);
        rows << QVariantMap{{"NOM", QString::fromUtf8(product.name)},
                            {"ENVAS", QString::fromUtf8(kind.container)},
                            {"INDICA", QString::fromUtf8(product.indications)},
                            {"POSOL", QString::fromUtf8(kind.dosage)},
                            {"COMPO", QString::fromUtf8(product.composition)},
                            {"PRESENTA", QString::fromUtf8(kind.presentation)},
                            {"OBSERVA", QString::fromUtf8(product.notes)},
                            {"CODI", int(product.category)},
                            {"CHAKRA", product.chakra},
                            {"CODI_P", product.key}};
    }
    return rows;
}

QList<QVariantMap> linkRows()
{
    QList<QVariantMap> rows;
    for (const auto &link : links) {
        for (const int key : link.products) {
            const Product *product = productByKey(key);
            Q_ASSERT(product);
            rows << QVariantMap{{"CODI", link.indication},
                                {"PRODUCT", QString::fromUtf8(product->name)},
                                {"CODI_P", key}};
        }
    }
    return rows;
}

} // namespace

void writeHomeoCatalogue(ShippedTree &tree)
{
    const QString folder = QString::fromLatin1(HomeoTable::Folder);
    shipTableFile(tree, folder, QString::fromLatin1(HomeoTable::Indications), ::kolvar::homeoListFields(),
                  namedList(indications, int(std::size(indications))));
    shipTableFile(tree, folder, QString::fromLatin1(HomeoTable::Chakras), ::kolvar::homeoListFields(),
                  namedList(chakras, int(std::size(chakras))));
    shipTableFile(tree, folder, QString::fromLatin1(HomeoTable::Links), ::kolvar::homeoLinkFields(), linkRows());
    shipTableFile(tree, folder, QString::fromLatin1(HomeoTable::Products) + QStringLiteral(".DBF"),
                  ::kolvar::homeoProductFields(), productRows());
}

} // namespace datagen::kolvar
