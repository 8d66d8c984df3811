/*
 * Archives a model by walking its table of keys: encoding reads each property by name, and
 * decoding writes it back. Two mirrored conversions swap nested models for their archived form and
 * back.
 */
#include "content/config/VZTArchivedModel.h"

#include "mapping/KPModelClass.h"

namespace vzt {
namespace {

QVariant withEachElement(const QVariant& list, QVariant (*convert)(const QVariant&))
{
    QVariantList elements = list.toList();
    std::ranges::transform(elements, elements.begin(), convert);
    return elements;
}

QVariant toArchiveValue(const QVariant& value)
{
    // The conversion calls itself for each element, so lists within lists are handled too.
    if (value.typeId() == QMetaType::QVariantList)
        return withEachElement(value, toArchiveValue);
    const auto model = modelIn(value);
    // The cast gives null for a model that is not Archivable, so nested models must derive from
    // it.
    return model ? archived(std::dynamic_pointer_cast<Archivable>(model)) : value;
}

QVariant toModelValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantList)
        return withEachElement(value, toModelValue);
    // A value that does not unarchive to a model is passed on unchanged.
    const auto model = unarchived<KPModel>(value);
    return model ? modelValue(model) : value;
}

} // namespace

QString VZTArchivedModel::archiveClassName() const
{
    return modelClass().name;
}

void VZTArchivedModel::encodeWithCoder(Coder& coder) const
{
    for (const auto& [key, property] : archiveKeys())
        coder.encode(key, toArchiveValue(valueForKey(property)));
}

void VZTArchivedModel::decodeWithCoder(const Coder& coder)
{
    for (const auto& [key, property] : archiveKeys())
        setValueForKey(toModelValue(coder.value(key)), property);
}

} // namespace vzt
