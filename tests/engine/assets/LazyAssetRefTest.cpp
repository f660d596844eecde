#include "engine/assets/LazyAssetRef.h"
#include "engine/assets/Template.h"
#include "tests/engine/assets/AssetFixture.h"

#include <gmock/gmock.h>

using assets_test::Settings;
using testing::HasSubstr;

namespace {

// A data asset naming a template that is only read when it is asked for, as a level list names levels.
class Shelf : public engine::DataAsset {
public:
    using Reflected = engine::ReflectedClass<Shelf, engine::DataAsset>;
    static void Describe(engine::TypeBuilder<Shelf>& type) { type.Field("content", &Shelf::content); }
    engine::LazyAssetRef<engine::Template> content;
};

class LazyAssetRefTest : public assets_test::AssetTest {
protected:
    LazyAssetRefTest() { engine::RegisterType<Shelf>("AssetTest.Shelf"); }

    void WriteShelf(const std::string& name, const std::string& content) {
        Write(name, R"({"type": "AssetTest.Shelf", "content": ")" + content + R"("})");
    }
    void WriteTemplate(const std::string& path, const std::string& rootName) {
        Write(path, R"({"type": "Template", "root": {"name": ")" + rootName + R"("}})");
    }
};

TEST_F(LazyAssetRefTest, ATemplateIsReadWhenItsReferenceIsFirstAskedForAndOnlyThat) {
    WriteTemplate("a.json", "A");
    WriteTemplate("b.json", "B");
    WriteShelf("shelfA.json", "a.json");
    WriteShelf("shelfB.json", "b.json");
    const auto first = database.Load<Shelf>("shelfA.json");
    const auto second = database.Load<Shelf>("shelfB.json");
    EXPECT_FALSE(database.IsLoaded("a.json"));
    EXPECT_EQ(first->content.Loaded(), nullptr);
    EXPECT_EQ(first->content.Path(), "a.json");

    const engine::Template* read = first->content.Get();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->roots.at(0).name, "A");
    EXPECT_TRUE(database.IsLoaded("a.json"));
    EXPECT_EQ(first->content.Get(), read);
    EXPECT_FALSE(database.IsLoaded("b.json"));
    EXPECT_EQ(second->content.Loaded(), nullptr);
}

// Only a missing file is found when the naming asset is read; what is wrong inside waits for the first
// use, is named there, and is reported again by the next one, the database keeping nothing of it.
TEST_F(LazyAssetRefTest, ProblemsAreNamedWhenTheReferenceIsResolvedAndAgainOnTheNextTry) {
    struct Case {
        const char* name;
        std::string contents;
        std::string file;
        std::string pointer;
        std::string problem;
    };
    const Case cases[] = {
        // A file that cannot be read as a whole is named through the field that names it.
        {"broken JSON", R"({"type": "Template", "root": )", "shelf.json", "/content",
         "cannot load \"inner.json\": not valid JSON"},
        {"unknown field", R"({"type": "Template", "root": {"name": "X", "speed": 1}})", "inner.json",
         "/root/speed", "unknown key \"speed\""},
        {"another class", R"({"type": "AssetTest.Settings"})", "shelf.json", "/content",
         "is a AssetTest.Settings, expected a Template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AssetDatabase fresh(folder.Path());
        Write("inner.json", c.contents);
        WriteShelf("shelf.json", "inner.json");
        const auto shelf = fresh.Load<Shelf>("shelf.json");
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                shelf->content.Get();
                ADD_FAILURE() << "resolved";
            } catch (const engine::AssetError& error) {
                EXPECT_EQ(error.file, c.file);
                EXPECT_EQ(error.pointer, c.pointer);
                EXPECT_THAT(error.problem, HasSubstr(c.problem));
            }
        }
        EXPECT_EQ(shelf->content.Loaded(), nullptr);
        EXPECT_EQ(fresh.IsLoaded("inner.json"), c.name == std::string("another class"));
    }

    WriteShelf("missing.json", "nowhere.json");
    try {
        database.Load("missing.json");
        ADD_FAILURE() << "a shelf naming no file loaded";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.file, "missing.json");
        EXPECT_EQ(error.pointer, "/content");
        EXPECT_THAT(error.problem, HasSubstr("no file \"nowhere.json\""));
    }
}

// A check of every asset resolves what it reads at once, so a broken file is found with the rest.
TEST_F(LazyAssetRefTest, LoadingEverythingResolvesTheReferencesAsTheyAreRead) {
    WriteTemplate("a.json", "A");
    WriteShelf("shelf.json", "a.json");
    database.LoadAll();
    EXPECT_NE(database.Load<Shelf>("shelf.json")->content.Loaded(), nullptr);
    EXPECT_FALSE(database.LoadingEverything());

    Write("a.json", R"({"type": "Template", "root": {"name": "A", "speed": 1}})");
    engine::AssetDatabase fresh(folder.Path());
    try {
        fresh.LoadAll();
        ADD_FAILURE() << "a broken template was not found";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.file, "a.json");
        EXPECT_EQ(error.pointer, "/root/speed");
    }
    EXPECT_FALSE(fresh.LoadingEverything());
}

} // namespace
