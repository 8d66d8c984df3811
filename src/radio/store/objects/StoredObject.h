#pragma once

#include "platform/foundation/Object.h"

#include <QDateTime>
#include <QVariant>

#include <optional>
#include <vector>

namespace vzt::radio {

class ObjectContext;
class StoredObject;

using ObjectId = qint64;

/// One stored value of an object. It is declared as a member, which makes it a column of the entity's table.
class AttributeBase {
public:
    enum class Type { Text, Date, Number };

    AttributeBase(StoredObject& owner, const char* name, Type type);
    AttributeBase(const AttributeBase&) = delete;

    QLatin1String name() const { return QLatin1String(m_name); }
    Type type() const { return m_type; }
    /// Invalid when unset; otherwise a `QString`, a `QDateTime` or a `qint64`.
    const QVariant& variant() const { return m_value; }
    bool accepts(const QVariant& value) const;
    /// What it does not accept clears it.
    void setVariant(const QVariant& value);

private:
    friend class ObjectContext;

    StoredObject& m_owner;
    const char* m_name;
    QVariant m_value;
    Type m_type;
    bool m_changed = false;
};

/// Read with `station->name()`, written with `station->name = text`.
template <class T, AttributeBase::Type kType>
class Attribute : public AttributeBase {
public:
    Attribute(StoredObject& owner, const char* name)
        : AttributeBase(owner, name, kType)
    {
    }

    std::optional<T> operator()() const
    {
        return variant().isValid() ? std::optional(variant().template value<T>()) : std::nullopt;
    }
    /// Zero or empty when unset.
    T value() const { return variant().template value<T>(); }
    void operator=(const std::optional<T>& value) { setVariant(value ? QVariant::fromValue(*value) : QVariant()); }
};

using TextAttribute = Attribute<QString, AttributeBase::Type::Text>;
using DateAttribute = Attribute<QDateTime, AttributeBase::Type::Date>;
using IntegerAttribute = Attribute<int, AttributeBase::Type::Number>;
using BooleanAttribute = Attribute<bool, AttributeBase::Type::Number>;

/// One direction of a link between two entities. Changing it changes the other direction too, and holds each object at
/// most once. Every pair has one `Unordered` side, which is worked out from the other and not stored.
class RelationshipBase {
public:
    enum class Kind { ToOne, Ordered, Unordered };

    RelationshipBase(StoredObject& owner, const char* name, Kind kind, const char* destination, const char* inverse);
    RelationshipBase(const RelationshipBase&) = delete;

    QLatin1String name() const { return QLatin1String(m_name); }
    QLatin1String destination() const { return QLatin1String(m_destination); }
    bool isStored() const { return m_kind != Kind::Unordered; }
    int count() const { return int(m_objects.size()); }
    bool contains(const StoredObject& object) const;

    /// Changes nothing for an object that is there already, is deleted or belongs elsewhere. An index out of range
    /// means the end.
    void insert(StoredObject& object, int index);
    void add(StoredObject& object) { insert(object, count()); }
    void remove(StoredObject& object);
    void removeAtIndex(int index);
    void replace(int index, StoredObject& object);
    void clear();
    /// Makes it hold these, in this order, as `clear` and `add` would. One that holds them already does not change.
    void assign(const std::vector<StoredObject*>& objects);

protected:
    const std::vector<StoredObject*>& objects() const { return m_objects; }

private:
    friend class ObjectContext;

    RelationshipBase& inverseIn(const StoredObject& object) const;
    void noteChange();

    StoredObject& m_owner;
    const char* m_name;
    const char* m_destination;
    const char* m_inverse;
    /// The context owns them, and empties every relationship when it goes.
    std::vector<StoredObject*> m_objects;
    Kind m_kind;
    bool m_changed = false;
};

template <class T>
class ToMany : public RelationshipBase {
public:
    using RelationshipBase::RelationshipBase;

    std::vector<std::shared_ptr<T>> operator()() const
    {
        std::vector<std::shared_ptr<T>> list;
        list.reserve(objects().size());
        for (StoredObject* object : objects())
            list.push_back(shared(static_cast<T*>(object)));
        return list;
    }
};

template <class T>
class ToOne : public RelationshipBase {
public:
    ToOne(StoredObject& owner, const char* name, const char* destination, const char* inverse)
        : RelationshipBase(owner, name, Kind::ToOne, destination, inverse)
    {
    }

    std::shared_ptr<T> operator()() const { return count() ? shared(static_cast<T*>(objects().front())) : nullptr; }
    void operator=(const std::shared_ptr<T>& object) { object ? add(*object) : clear(); }
};

/// One row of the store, as one context sees it. Each entity is a subclass with a `kEntityName`, whose members are its
/// attributes and relationships.
class StoredObject : public Object {
public:
    QLatin1String entityName() const { return m_entityName; }
    /// The same in every context, from the moment of insertion.
    ObjectId objectID() const { return m_id; }
    QString uri() const;
    /// Null once it is deleted or its context is gone.
    ObjectContext* managedObjectContext() const { return m_context; }
    bool isDeleted() const { return !m_context; }
    bool hasChanges() const { return m_hasChanges; }

    const std::vector<AttributeBase*>& attributes() const { return m_attributes; }
    const std::vector<RelationshipBase*>& relationships() const { return m_relationships; }
    /// Null for an unknown name.
    AttributeBase* attribute(QAnyStringView name) const;
    RelationshipBase* relationship(QAnyStringView name) const;

    /// An attribute's value.
    QVariant valueForKey(const QString& key) const;
    /// Whether it is of the kind that the attribute or to-one relationship holds. An object travels as a
    /// `std::shared_ptr<StoredObject>`.
    bool acceptsValue(const QVariant& value, const QString& key) const;
    /// An invalid value clears.
    virtual void setValue(const QVariant& value, const QString& key);

protected:
    explicit StoredObject(QLatin1String entityName);

    /// Runs when the object is new to the store, and not when it is loaded.
    virtual void awakeFromInsert() { }

private:
    friend class AttributeBase;
    friend class ObjectContext;
    friend class RelationshipBase;

    void noteChange();

    const QLatin1String m_entityName;
    std::vector<AttributeBase*> m_attributes;
    std::vector<RelationshipBase*> m_relationships;
    ObjectContext* m_context = nullptr;
    ObjectId m_id = 0;
    /// Which of its context's saves wrote it last.
    int m_saveNumber = 0;
    bool m_isNew = false;
    bool m_hasChanges = false;
};

/// Whether it is a number or a boolean, as JSON gives them.
bool isNumber(const QVariant& value);
/// A text as it is and a number in decimal. Nothing for any other value.
std::optional<QString> textFormOf(const QVariant& value);

} // namespace vzt::radio
