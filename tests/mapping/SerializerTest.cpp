/*
 * Drives the JSON serializer with small model classes and checks what it reads, writes and
 * reports. The fixture registers Owner and its relation to pets in a schema, and a serializer
 * works from that schema. Tests then adjust the Owner entity in place through a reference and read
 * JSON again, so an adjustment counts for the reads after it. The last test leaves JSON aside and
 * checks how the factory remembers schemas by name.
 */
#include "mapping/KPJSONModelSerializer.h"
#include "platform/foundation/Url.h"
#include "tests/support/Testing.h"

#include <QJsonDocument>

namespace vzt {
namespace {

class Pet : public KPModel {
public:
    KP_MODEL;
    KP_PROPERTY(QString, name, setName);
};

class Dog : public Pet {
public:
    KP_MODEL;
    KP_PROPERTY(bool, barks, setBarks);
};

class Owner : public KPModel {
public:
    KP_MODEL;
    KP_PROPERTY(QString, title, setTitle);
    KP_PROPERTY(int, age, setAge);
    KP_PROPERTY(std::optional<double>, share, setShare);
    KP_PROPERTY(QVariant, anything, setAnything);
    KP_PROPERTY(QDateTime, born, setBorn);
    KP_PROPERTY(Url, page, setPage);
    KP_PROPERTY(std::shared_ptr<Pet>, favourite, setFavourite);
    KP_LIST(Pet, pets, setPets);
    // This is computed from the list and has no setter, so a petCount in the JSON changes nothing.
    int petCount() const { return int(m_pets.size()); }
};

KP_MODEL_CLASS(Pet, KPModel, KP_FIELD(name, setName))
KP_MODEL_CLASS(Dog, Pet, KP_FIELD(barks, setBarks))
KP_MODEL_CLASS(Owner, KPModel, KP_FIELD(title, setTitle), KP_FIELD(age, setAge), KP_FIELD(share, setShare),
    KP_FIELD(anything, setAnything), KP_FIELD(born, setBorn), KP_FIELD(page, setPage),
    KP_FIELD(favourite, setFavourite), KP_FIELD(pets, setPets), KP_READONLY_FIELD(petCount))

class Serializer : public testing::Test {
protected:
    Serializer()
    {
        // The plain relation to Pet accepts every object. The relation to Dog, added later, is
        // asked first and accepts just the objects that have a "barks" key; the others fall back
        // to Pet.
        schema->addModelRelationForClass<Owner, Pet>("pets");
        schema->addModelRelationForClass<Owner, Dog>(
            "pets", [](const QJsonObject& pet) { return pet.contains("barks"); });
    }

    std::shared_ptr<Owner> read(const QByteArray& json) const { return serializer.modelFromData<Owner>(json).value; }

    std::shared_ptr<KPModelSchema> schema = make<KPModelSchema>();
    // The reference points into the schema, so the schema must be declared, and thus built, before
    // it. Changes made through it reach the serializer, which is given the same schema.
    KPModelEntity& entity = schema->addModelEntityForClass<Owner>();
    KPJSONModelSerializer serializer{schema};
};

TEST_F(Serializer, AValueOfTheWrongKindIsAbsentButANumberIsItsText)
{
    // An empty string is a value, but null, a boolean, a list and a key in another case leave the
    // title absent. The numbers 42 and 1.5 are accepted as their text.
    const std::pair<QByteArray, QVariant> titles[]
        = {{R"({"title":"A"})", "A"}, {R"({"title":""})", ""}, {R"({"title":42})", "42"}, {R"({"title":1.5})", "1.5"},
            {R"({"title":null})", {}}, {R"({"title":true})", {}}, {R"({"title":["A"]})", {}}, {R"({"Title":"A"})", {}}};
    for (const auto& [json, title] : titles)
        EXPECT_EQ(read(json)->valueForKey("title"), title) << json.data();

    // The conversion works one way: text is not parsed as a number for an int field, which keeps
    // its 0.
    EXPECT_EQ(read(R"({"age":"7"})")->age(), 0);
    // Numbers beyond the range of int are clamped to its nearest end instead of wrapping.
    EXPECT_EQ(read(R"({"age":1e300})")->age(), INT_MAX);
    EXPECT_EQ(read(R"({"age":-1e300})")->age(), INT_MIN);
    // A QVariant field can hold null itself, so here null is kept and is not the same as a missing
    // key.
    EXPECT_EQ(read(R"({"anything":null})")->anything().typeId(), QMetaType::Nullptr);
    EXPECT_FALSE(read(R"({"favourite":"Rex"})")->favourite());
    // A single object is not taken as a list of one.
    EXPECT_TRUE(read(R"({"pets":{"name":"Rex"},"petCount":3})")->pets().empty());
}

TEST_F(Serializer, TheLatestAcceptingRelationChoosesAChildsClass)
{
    schema->addModelRelationForClass<Owner, Dog>("pets"); // Declared before, so its predicate stays.
    // Tom has no "barks" and stays a Pet, Rex becomes a Dog, and the text between them is dropped,
    // which leaves two pets. The favourite needs no declared relation, since its property names
    // the class.
    const auto owner
        = read(R"({"pets":[{"name":"Tom"},"stray",{"name":"Rex","barks":true}],"favourite":{"name":"Bo"}})");

    ASSERT_EQ(owner->petCount(), 2);
    EXPECT_EQ(owner->pets()[0]->modelClass().name, "Pet");
    EXPECT_EQ(owner->pets()[1]->name(), "Rex");
    EXPECT_EQ(owner->pets()[1]->valueForKey("barks"), QVariant(true));
    EXPECT_EQ(owner->favourite()->name(), "Bo");
}

TEST_F(Serializer, DefaultsStandInForMissingKeysAndCallbacksFollowTheFields)
{
    int validations = 0;
    QStringList titlesSeen;
    const auto stray = make<Pet>();
    entity.customizeField("title", "t")->setDefaultValueChainable("None").setValidationBlockChainable([&] {
        ++validations;
    });
    // The default is handed out as it is, not copied, so the tests below can compare pointers.
    entity.modelFieldForFieldName("favourite")->setDefaultValueChainable(modelValue(stray));
    entity.objectSetterBlock
        = [&](KPModel& owner, const QJsonObject&) { titlesSeen.append(owner.valueForKey("title").toString()); };

    EXPECT_EQ(read("{}")->favourite(), stray);
    EXPECT_EQ(validations, 0);
    // A present null counts as a value for the title: the validation block runs and the default
    // "None" is not used. For the favourite, a number yields no model, so its default does step
    // in.
    EXPECT_EQ(read(R"({"t":null,"favourite":3})")->favourite(), stray);
    EXPECT_EQ(validations, 1);
    // The setter block already sees the finished title, "None" from the first read and an empty
    // one from the second, so it runs after the fields are filled.
    EXPECT_EQ(titlesSeen, QStringList({"None", ""}));
}

TEST_F(Serializer, ACreationCallbackMayAnswerAnotherClass)
{
    entity.objectCreateBlock = [](const KPModelClass&, const QJsonObject&) { return make<Dog>(); };
    // The name is no field of Owner, so finding it shows that the root is filled as the Dog that
    // the callback made.
    const auto root = serializer.deserializeFromData(R"({"name":"Rex","title":"A"})", Owner::staticModelClass());
    EXPECT_EQ(modelIn(root.value)->valueForKey("name"), "Rex");

    // A child is filled by the relation's entity, whose setters must never see an object of a foreign class.
    entity.objectCreateBlock = nullptr;
    schema->addModelEntityForClass<Pet>().objectCreateBlock
        = [](const KPModelClass&, const QJsonObject&) { return make<Owner>(); };
    EXPECT_FALSE(read(R"({"favourite":{"name":"Rex"}})")->favourite());
}

TEST_F(Serializer, KeysCanBeRenamedIgnoredAndRestored)
{
    // An unknown field and an empty date format are both refused with a null answer.
    EXPECT_FALSE(entity.customizeField("nothing", "x"));
    EXPECT_FALSE(entity.customizeDateField("born", "x", ""));
    entity.customizeField("age", "Years");
    entity.ignoreField("title");
    // This lookup ignores case, unlike the reading of JSON keys, where "Title" does not match
    // "title".
    EXPECT_EQ(entity.modelFieldForDataName("YEARS")->modelFieldName, "age");
    EXPECT_FALSE(entity.modelFieldForDataName("title"));
    EXPECT_EQ(read(R"({"Years":3,"title":"A"})")->age(), 3);
    EXPECT_TRUE(read(R"({"title":"A"})")->title().isNull());

    // Customizing an ignored field brings it back, and an empty data name stands for the field's
    // own name.
    entity.customizeField("title", "");
    EXPECT_EQ(read(R"({"title":"A"})")->title(), "A");
}

TEST_F(Serializer, FormattersAndTransformersWorkInBothDirections)
{
    // Without this the computed count would be written too and would have to appear in the
    // expected text below.
    entity.ignoreField("petCount");
    entity.customizeDateField("born", "", "yyyyMMdd");
    entity.customizeNumberField("share", "", NumberStyle::Percent);
    entity.customizeURLField("page", "")->outputTransformer
        = [](const QVariant& url) { return url.value<Url>().toString(); };

    // The date comes as a number and is parsed through its text, "20151208", while "25%" becomes
    // 0.25. Both return to text on the way out.
    const auto owner = read(R"({"born":20151208,"share":"25%","page":"http://a.example/b","age":7,
        "pets":[{"name":"Rex","barks":1}],"favourite":{"name":""}})");
    EXPECT_EQ(owner->born().toUTC().date(), QDate(2015, 12, 8));
    EXPECT_EQ(owner->share(), 0.25);
    // Keys come out in alphabetical order, and the unset title and anything are left out, while an
    // empty name is a value and is written.
    EXPECT_EQ(serializer.serializeToData(modelValue(owner)).value,
        R"({"age":7,"born":"20151208","favourite":{"name":""},"page":"http://a.example/b",)"
        R"("pets":[{"barks":true,"name":"Rex"}],"share":"25%"})");

    // A formatter must use up the whole text: "25% or so" gives no share at all, not 0.25.
    const auto garbled = read(R"({"born":"soon","share":"25% or so","page":"no url"})");
    EXPECT_FALSE(garbled->born().isValid() || garbled->share() || garbled->page());
}

TEST_F(Serializer, AKeyPathLeadsToOneModelOrAList)
{
    const QByteArray json = R"({"a":{"list":[{"age":1},"x",{"age":2}],"one":{"age":3},"text":"x"}})";
    // The text entry in the list is skipped, so the second owner is the one with age 2.
    const auto owners
        = modelsIn<Owner>(serializer.deserializeFromData(json, Owner::staticModelClass(), "a.list").value);
    ASSERT_EQ(owners.size(), 2u);
    EXPECT_EQ(owners[1]->age(), 2);
    // A path that ends at text or leads nowhere still gives an Owner, with age 0, and not a null
    // pointer.
    for (const auto& [path, age] : {std::pair{"a.one", 3}, {"a.text", 0}, {"b.c", 0}})
        EXPECT_EQ(serializer.modelFromData<Owner>(json, path).value->age(), age) << path;
}

TEST_F(Serializer, FailuresAreReported)
{
    const auto message = [](const auto& result) {
        EXPECT_FALSE(result.value);
        return result.error ? result.error->localizedDescription.toStdString() : "none";
    };
    using testing::HasSubstr;
    const auto bare = make<KPModelSchema>();

    // Empty input is the one case here that gives neither a value nor an error.
    EXPECT_EQ(message(serializer.modelFromData<Owner>("")), "none");
    // The brackets are nested very deeply as well as unclosed, and must end in an error, not in an
    // exhausted stack.
    EXPECT_THAT(message(serializer.modelFromData<Owner>(QByteArray(100000, '['))), HasSubstr("deserialize JSON"));
    EXPECT_TRUE(serializer.modelFromData<Owner>("{").error->userInfo.contains(KPUnderlyingErrorKey));
    EXPECT_THAT(message(KPJSONModelSerializer(nullptr).modelFromData<Owner>("{}")), HasSubstr("schema is undefined"));
    EXPECT_THAT(message(KPJSONModelSerializer(bare).modelFromData<Owner>("{}")), HasSubstr("no root model entity"));

    bare->addModelEntityForClass<Pet>();
    // Only Pet has an entity in this schema. A list that also holds a Dog is refused as a whole,
    // although Dog derives from Pet.
    const QVariantList mixed{modelValue(make<Pet>()), modelValue(make<Dog>())};
    EXPECT_THAT(message(KPJSONModelSerializer(bare).serializeToData(mixed)), HasSubstr("no root model entity"));

    const auto owner = make<Owner>();
    // No date format is set for this field here, and a date without one has no JSON form.
    owner->setBorn(clock::now());
    EXPECT_THAT(message(serializer.serializeToData(modelValue(owner))), HasSubstr("Failed to serialize JSON"));
}

TEST(SchemaFactory, DescribesANamedSchemaOnce)
{
    struct Counting : KPModelDescriptor {
        void describeModelSchema(KPModelSchema&) const override { ++calls; }
        mutable int calls = 0;
    } descriptor;

    const auto schema = KPModelSchemaFactory::createModelSchema("pets", descriptor);
    EXPECT_EQ(KPModelSchemaFactory::createModelSchema("pets", descriptor), schema);
    EXPECT_EQ(descriptor.calls, 1);
    // An empty name still gives a usable schema, but it is not remembered, so looking it up finds
    // nothing.
    EXPECT_TRUE(KPModelSchemaFactory::createModelSchema("", descriptor));
    EXPECT_FALSE(KPModelSchemaFactory::modelSchemaForName(""));

    KPModelSchemaFactory::removeModelSchemaForName("pets");
    // The old schema is still held by the local variable, so the new one cannot reuse its address
    // and the comparison is sound.
    EXPECT_NE(KPModelSchemaFactory::createModelSchema("pets", descriptor), schema);
}

} // namespace
} // namespace vzt
