/*
 * Shared fixture for the parser tests, which sets the signed-in account, parses a document in one
 * call and flattens item lists into strings that are easy to compare.
 */
#pragma once

#include "radio/catalogue/core/CatalogueAccount.h"
#include "radio/catalogue/core/CatalogueItem.h"
#include "tests/support/Testing.h"

namespace vzt::radio {

/// Account 7 is signed in.
class Answers : public testing::Test {
protected:
    Answers()
    {
        // This id is the 7 in expected ids such as "stations/7/1".
        CatalogueAccount::setSource({.accountID = [] { return "7"; }});
    }

    // A failed parse is recorded but the parser is still returned, so the caller's checks run on
    // whatever it holds.
    template <class Parser, class... Arguments>
    static std::unique_ptr<Parser> read(const QByteArray& document, Arguments... arguments)
    {
        auto parser = std::make_unique<Parser>(arguments...);
        EXPECT_TRUE(parser->parseData(document)) << document.toStdString();
        return parser;
    }

    // An item without an identity shows as "-", so it still takes up a place in the comparison.
    template <class Item>
    static QString idsOf(const ListOf<Item>& items)
    {
        QStringList ids;
        for (const auto& item : items)
            ids.append(item->identity().value_or("-"));
        return ids.join(' ');
    }
};

} // namespace vzt::radio
