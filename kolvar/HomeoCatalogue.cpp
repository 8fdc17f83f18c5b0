/*
 * Serves a catalogue from three read-only tables: a left list, the products, and the links that
 * lead from one to the other. The left list is one table object whose file is swapped between
 * indications and chakras, while the products change view through their index and range. After the
 * tables are opened, a show call sets the view and a choose call narrows it. Choices and lookups
 * on the products use the index that the last show call left, so the order of calls matters.
 */
#include "kolvar/HomeoCatalogue.h"

#include "kolvar/HomeoTables.h"

#include "platform/table/Table.h"

namespace kolvar {

namespace {

// Prepares a table without opening it; the folder is not known until open() sets it.
std::unique_ptr<platform::Table> catalogueTable(const char *name, const char *file, const char *index)
{
    auto table = std::make_unique<platform::Table>();
    table->setObjectName(QString::fromLatin1(name));
    table->setTableName(QString::fromLatin1(file));
    // Closed: the tag is only noted for the first open.
    static_cast<void>(table->setIndexName(QString::fromLatin1(index)));
    table->setReadOnly(true);
    return table;
}

} // namespace

HomeoCatalogue::HomeoCatalogue()
    : m_left(catalogueTable("Table15", HomeoTable::Indications, ""))
    , m_links(catalogueTable("Table16", HomeoTable::Links, HomeoIndex::LinksByIndication))
    , m_products(catalogueTable("Table17", HomeoTable::Products, HomeoIndex::ProductsByKey))
{
}

HomeoCatalogue::~HomeoCatalogue() = default;

RecordResult HomeoCatalogue::open(const QString &folder)
{
    for (platform::Table *table : {m_left.get(), m_links.get(), m_products.get()}) {
        table->setDatabaseName(folder);
        // A table already open is left open, so after a failure open() can be called again and
        // goes on with those still closed.
        if (!table->isActive() && !table->open())
            return RecordResult::failed(*table);
    }
    return RecordResult::done();
}

void HomeoCatalogue::close()
{
    for (platform::Table *table : {m_left.get(), m_links.get(), m_products.get()})
        table->close();
}

RecordResult HomeoCatalogue::reopenLeft(const char *fileName)
{
    // Closed first because the same object is about to stand for another file. If the new file
    // does not open, the list stays closed and leftCode() gives none.
    m_left->close();
    m_left->setTableName(QString::fromLatin1(fileName));
    return m_left->open() ? RecordResult::done() : RecordResult::failed(*m_left);
}

RecordResult HomeoCatalogue::orderProducts(const char *tag)
{
    return m_products->setIndexName(QString::fromLatin1(tag)) ? RecordResult::done()
                                                              : RecordResult::failed(*m_products);
}

RecordResult HomeoCatalogue::showIndications()
{
    const RecordResult ordered = orderProducts(HomeoIndex::ProductsByKey);
    const RecordResult reopened = reopenLeft(HomeoTable::Indications);
    // Both steps run even when the first fails, so the left list is changed in any case. The
    // ordering error is reported before the reopening one; showChakras() puts the reopening error
    // first.
    return ordered ? reopened : ordered;
}

RecordResult HomeoCatalogue::showAllProducts()
{
    return orderProducts(HomeoIndex::ProductsByName);
}

RecordResult HomeoCatalogue::showCategory(int category)
{
    if (RecordResult ordered = orderProducts(HomeoIndex::ProductsByCategory); !ordered)
        return ordered;
    // The category is both ends of the range: 3 to 3 keeps the products of category 3.
    return m_products->setRange(category, category) ? RecordResult::done() : RecordResult::failed(*m_products);
}

RecordResult HomeoCatalogue::showChakras()
{
    const RecordResult reopened = reopenLeft(HomeoTable::Chakras);
    const RecordResult ordered = orderProducts(HomeoIndex::ProductsByChakra);
    return reopened ? ordered : reopened;
}

int HomeoCatalogue::leftCount() const
{
    return m_left->recordCount();
}

int HomeoCatalogue::linkCount() const
{
    return m_links->recordCount();
}

int HomeoCatalogue::productCount() const
{
    return m_products->recordCount();
}

std::optional<int> HomeoCatalogue::leftCode() const
{
    // Tested before the read, since the list may be closed after a failed change of file.
    if (!m_left->isActive() || m_left->isEmpty())
        return std::nullopt;
    return m_left->asInteger(QLatin1String(HomeoField::Code));
}

RecordResult HomeoCatalogue::rangeFromFirst(platform::Table &table, int code)
{
    // The list goes to its first row even when the range could not be set.
    const RecordResult ranged = table.setRange(code, code) ? RecordResult::done() : RecordResult::failed(table);
    table.first();
    return ranged;
}

RecordResult HomeoCatalogue::chooseIndication(int code)
{
    // The links keep the index they were created with, so this works whichever view the products
    // are in.
    return rangeFromFirst(*m_links, code);
}

RecordResult HomeoCatalogue::chooseChakra(int code)
{
    // Needs the chakra index set by showChakras(); under another index the code would be compared
    // with a different key.
    return rangeFromFirst(*m_products, code);
}

std::optional<int> HomeoCatalogue::linkedProductCategory()
{
    // Looks up the product key of the current link in the products' index, which must be the key
    // index set by showIndications(). A match moves the products to that row, and
    // productCategory() then reads it.
    if (!m_products->findKey(m_links->asInteger(QLatin1String(HomeoField::ProductKey))))
        return std::nullopt;
    return productCategory();
}

int HomeoCatalogue::productCategory() const
{
    // The field that holds an entry's own code in the left list holds the category in the
    // products.
    return m_products->asInteger(QLatin1String(HomeoField::Code));
}

} // namespace kolvar
