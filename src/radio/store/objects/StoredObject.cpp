/*
 * Holds the values and links of objects in memory, keeps both directions of a link in step and
 * reports changes to the context. Attributes and relationships register with their owner as they
 * are constructed and are then found by name or position. Links change only through `insert` and
 * `removeAtIndex` here, which alter both sides together. Each change passes through `noteChange`
 * to the object and on to its context, if it has one.
 */
#include "radio/store/objects/StoredObject.h"

#include "platform/foundation/Numbers.h"
#include "radio/store/objects/ObjectContext.h"

namespace vzt::radio {
namespace {

// Starting capacities, not limits: an entity with more members makes the vectors grow.
constexpr size_t kUsualAttributeCount = 24;
constexpr size_t kUsualRelationshipCount = 3;

template <class Property>
Property* named(const std::vector<Property*>& properties, QAnyStringView name)
{
    const auto found = std::ranges::find_if(
        properties, [name](const Property* property) { return QAnyStringView(property->name()) == name; });
    return found == properties.end() ? nullptr : *found;
}

} // namespace

bool isNumber(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double
        || type == QMetaType::Bool;
}

// Booleans go through an integer to give "1" or "0", where `toString` would give "true" or
// "false".
std::optional<QString> textFormOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return QString::number(value.toInt());
    return value.typeId() == QMetaType::QString || isNumber(value) ? std::optional(value.toString()) : std::nullopt;
}

AttributeBase::AttributeBase(StoredObject& owner, const char* name, Type type)
    : m_owner(owner)
    , m_name(name)
    , m_type(type)
{
    // Members are constructed in the order of their declaration, so that order becomes the
    // position used for columns and records.
    owner.m_attributes.push_back(this);
}

bool AttributeBase::accepts(const QVariant& value) const
{
    if (m_type == Type::Number)
        return isNumber(value);
    return value.typeId() == (m_type == Type::Text ? QMetaType::QString : QMetaType::QDateTime);
}

void AttributeBase::setVariant(const QVariant& value)
{
    QVariant accepted;
    // Numbers are brought to one integer form before the comparison, so the same number in another
    // type does not count as a change. A refused value leaves `accepted` invalid, which clears the
    // attribute.
    if (accepts(value))
        accepted = m_type == Type::Number ? QVariant(integerOf(value)) : value;
    if (accepted == m_value)
        return;
    m_value = std::move(accepted);
    m_changed = true;
    m_owner.noteChange();
}

RelationshipBase::RelationshipBase(
    StoredObject& owner, const char* name, Kind kind, const char* destination, const char* inverse)
    : m_owner(owner)
    , m_name(name)
    , m_destination(destination)
    , m_inverse(inverse)
    , m_kind(kind)
{
    owner.m_relationships.push_back(this);
}

bool RelationshipBase::contains(const StoredObject& object) const
{
    // Must come before `inverseIn`, which relies on the object having the inverse relationship.
    if (object.entityName() != destination())
        return false;
    // Searching the shorter side keeps the filling of a long list linear.
    const auto& others = inverseIn(object).m_objects;
    return others.size() < m_objects.size() ? std::ranges::count(others, &m_owner) > 0
                                            : std::ranges::count(m_objects, &object) > 0;
}

// The object must share the owner's context, so nothing can be linked before both have been put
// into one.
void RelationshipBase::insert(StoredObject& object, int index)
{
    if (object.isDeleted() || object.managedObjectContext() != m_owner.managedObjectContext()
        || object.entityName() != destination() || contains(object))
        return;

    RelationshipBase& inverse = inverseIn(object);
    // A to-one side lets go of its present partner first, and `clear` also takes it out of that
    // partner's list. A station moved from one to-one folder to another thus leaves the first by
    // itself.
    for (RelationshipBase* side : {this, &inverse}) {
        if (side->m_kind == Kind::ToOne)
            side->clear();
        side->noteChange();
    }
    // In a list of three, index 1 puts the object before the second one, while -1 and 3 both
    // append it.
    m_objects.insert(index >= 0 && index < count() ? m_objects.begin() + index : m_objects.end(), &object);
    inverse.m_objects.push_back(&m_owner);
}

void RelationshipBase::remove(StoredObject& object)
{
    // For an object that is not there, the index equals `count()`, which `removeAtIndex` ignores.
    removeAtIndex(int(std::ranges::find(m_objects, &object) - m_objects.begin()));
}

void RelationshipBase::removeAtIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    // Looked up before the erasure, while the index still leads to the object.
    RelationshipBase& inverse = inverseIn(*m_objects[index]);
    m_objects.erase(m_objects.begin() + index);
    std::erase(inverse.m_objects, &m_owner);
    noteChange();
    inverse.noteChange();
}

// Replacing the last of three removes index 2, and `insert` then takes 2 as the end, which is the
// same place. An index out of range removes nothing and appends.
void RelationshipBase::replace(int index, StoredObject& object)
{
    removeAtIndex(index);
    insert(object, index);
}

void RelationshipBase::clear()
{
    while (count() > 0)
        removeAtIndex(count() - 1);
}

void RelationshipBase::assign(const std::vector<StoredObject*>& objects)
{
    // Besides sparing a needless change, this returns early when given the relationship's own
    // list, which `clear` would otherwise empty before the loop.
    if (objects == m_objects)
        return;
    clear();
    // Duplicates are dropped by `insert`, so a, b, a becomes a, b.
    for (StoredObject* object : objects)
        add(*object);
}

RelationshipBase& RelationshipBase::inverseIn(const StoredObject& object) const
{
    return *object.relationship(QLatin1String(m_inverse));
}

// Called for both sides of a link, but only the stored side is marked, so only its owner has
// something to save.
void RelationshipBase::noteChange()
{
    if (!isStored())
        return;
    m_changed = true;
    m_owner.noteChange();
}

StoredObject::StoredObject(QLatin1String entityName)
    : m_entityName(entityName)
{
    // Room for the members of every entity, so that a catalogue of thousands is not made of thousands of regrowths.
    m_attributes.reserve(kUsualAttributeCount);
    m_relationships.reserve(kUsualRelationshipCount);
}

QString StoredObject::uri() const
{
    return m_entityName + '/' + QString::number(m_id);
}

AttributeBase* StoredObject::attribute(QAnyStringView name) const
{
    return named(m_attributes, name);
}

RelationshipBase* StoredObject::relationship(QAnyStringView name) const
{
    return named(m_relationships, name);
}

QVariant StoredObject::valueForKey(const QString& key) const
{
    const AttributeBase* found = attribute(key);
    return found ? found->variant() : QVariant();
}

// An attribute takes precedence over a relationship of the same name. An unknown key accepts
// nothing.
bool StoredObject::acceptsValue(const QVariant& value, const QString& key) const
{
    if (const AttributeBase* found = attribute(key))
        return found->accepts(value);
    const RelationshipBase* link = relationship(key);
    const auto object = value.value<std::shared_ptr<StoredObject>>();
    return link && object && object->entityName() == link->destination();
}

void StoredObject::setValue(const QVariant& value, const QString& key)
{
    if (AttributeBase* found = attribute(key)) {
        found->setVariant(value);
    } else if (RelationshipBase* link = relationship(key)) {
        // Cleared before the new object is looked at, so a value that holds no object leaves the
        // relationship empty.
        link->clear();
        if (const auto object = value.value<std::shared_ptr<StoredObject>>())
            link->add(*object);
    }
}

void StoredObject::noteChange()
{
    if (m_context)
        m_context->objectDidChange(*this);
}

} // namespace vzt::radio
