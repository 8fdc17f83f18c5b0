#pragma once

#include "kolvar/RecordResult.h"

#include <QString>

#include <memory>
#include <optional>

namespace platform {
class Table;
}

namespace kolvar {

// The homeopathy catalogue's three tables, read-only, and the selections
// its window browses them by: the left list (indications or chakras), the
// links from an indication to its products, and the products.
class HomeoCatalogue
{
public:
    HomeoCatalogue();
    ~HomeoCatalogue();

    // For the lists and the detail to bind to.
    platform::Table *leftList() const { return m_left.get(); }
    platform::Table *links() const { return m_links.get(); }
    platform::Table *products() const { return m_products.get(); }

    // Opens the tables in `folder` that are not open yet; the left list on
    // the file it was last pointed at.
    RecordResult open(const QString &folder);
    void close();

    // The selections. Each sets up as much as it can and gives the first
    // failure.
    // Indications in the left list; the products by key, for the links.
    RecordResult showIndications();
    // Every product, by name.
    RecordResult showAllProducts();
    // The products of one category (HomeoCategory), by category.
    RecordResult showCategory(int category);
    // Chakras in the left list; the products by chakra.
    RecordResult showChakras();

    int leftCount() const;
    int linkCount() const;
    int productCount() const;

    // The code of the indication or chakra the left list is on; none when
    // the list is closed or empty.
    std::optional<int> leftCode() const;
    // The links of indication `code`, from the first.
    RecordResult chooseIndication(int code);
    // The products of chakra `code`, from the first.
    RecordResult chooseChakra(int code);

    // The category of the product the current link names; none when that
    // product is not in the catalogue.
    std::optional<int> linkedProductCategory();
    // The category of the current product.
    int productCategory() const;

private:
    RecordResult reopenLeft(const char *fileName);
    RecordResult orderProducts(const char *tag);
    static RecordResult rangeFromFirst(platform::Table &table, int code);

    std::unique_ptr<platform::Table> m_left;
    std::unique_ptr<platform::Table> m_links;
    std::unique_ptr<platform::Table> m_products;
};

} // namespace kolvar
