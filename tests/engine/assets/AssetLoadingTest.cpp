/*
 * Exercises loading assets from JSON files, from syntax errors and size limits to caching,
 * overlays, reference rings and lifetimes, and tests the JSON reader directly as well. The fixture
 * tests write small files to a temporary folder, load them through a database rooted there, and
 * inspect either the asset or the error's file, pointer and problem. Helpers generate deep or wide
 * templates, so that the limits are tested against the engine's own constants. The two plain
 * reader tests pass text straight in and check the exact line and column.
 */
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateParser.h"
#include "engine/json/JsonReader.h"
#include "tests/engine/assets/AssetFixture.h"

#include <gmock/gmock.h>

using assets_test::Linker;
using assets_test::Settings;
using testing::HasSubstr;
using testing::Not;

namespace {

// Adds a way to catch a load's error as a value, so that a test can examine its parts one by one.
class AssetLoadingTest : public assets_test::AssetTest {
protected:
    // The error loading `path` gives; fails the test when it loads.
    engine::AssetError LoadError(const std::string& path) {
        try {
            database.Load(path);
        } catch (const engine::AssetError& error) {
            return error;
        }
        // The failure is recorded without stopping the test, since a fatal gtest assertion cannot
        // be used in a function that returns a value. The empty error lets the caller's own checks
        // run on and fail too.
        ADD_FAILURE() << path << " loaded";
        return engine::AssetError("", "", "");
    }
};

// A template whose root holds `depth` levels of objects, each the only child of the one above.
std::string DeepTemplate(int depth, const std::string& innermost = "") {
    // With depth 2 and innermost X the root is L1, its child is L2 and X stands in L2's children.
    // Each level costs two levels of JSON nesting, the object and its array. An empty innermost
    // leaves the last array empty.
    std::string text = R"({"type": "Template", "root": )";
    for (int level = 1; level <= depth; ++level) {
        text += R"({"name": "L)" + std::to_string(level) + R"(", "children": [)";
    }
    text += innermost;
    for (int level = 1; level <= depth; ++level) {
        text += "]}";
    }
    return text + "}";
}

TEST_F(AssetLoadingTest, SyntaxErrorsGiveLineAndColumnButNeverTheText) {
    Write("scene.json", "{\n  \"type\": \"AssetTest.Settings\",\n  \"_androidToken\": \"tok-8f3a9c\n}\n");
    const engine::AssetError error = LoadError("scene.json");
    EXPECT_EQ(error.file, "scene.json");
    EXPECT_THAT(error.problem, HasSubstr("not valid JSON at line 3, column 31"));
    EXPECT_THAT(error.what(), Not(HasSubstr("tok-8f3a9c")));
    EXPECT_THAT(error.what(), Not(HasSubstr("_androidToken")));
}

TEST_F(AssetLoadingTest, JsonNestedBeyondTheLimitIsRefusedBeforeParsing) {
    // Every bracket is closed again, so depth is the only reason to refuse the file. The second
    // file reaches the same limit through nested objects instead of bare arrays.
    std::string deep(4000, '[');
    Write("deep.json", R"({"type": "AssetTest.Settings", "label": )" + deep + std::string(4000, ']') + "}");
    Write("objects.json", DeepTemplate(4000));
    for (const char* path : {"deep.json", "objects.json"}) {
        const engine::AssetError error = LoadError(path);
        EXPECT_EQ(error.file, path);
        EXPECT_THAT(error.problem, HasSubstr("deeper than " + std::to_string(engine::maxJsonDepth)));
    }
}

TEST_F(AssetLoadingTest, ObjectsNestedThroughTemplatesStopAtTheDepthLimit) {
    // Each file is shallow enough; together they nest too deep.
    Write("t3.json", DeepTemplate(60));
    // The innermost object of one file is the root of the next, so the depths add up: t2 reaches
    // 120 objects and still loads, t1 reaches 180 and does not. The test therefore needs a
    // maxObjectDepth of at least 120 and below 180.
    Write("t2.json", DeepTemplate(60, R"({"template": "t3.json"})"));
    Write("t1.json", DeepTemplate(60, R"({"template": "t2.json"})"));
    EXPECT_NO_THROW(database.Load("t2.json"));
    const engine::AssetError error = LoadError("t1.json");
    EXPECT_EQ(error.file, "t1.json");
    EXPECT_THAT(error.problem, HasSubstr("deeper than " + std::to_string(engine::maxObjectDepth)));
}

// A root with `count` children, each `child` (an object, or a nested template).
std::string WideTemplate(int count, const std::string& child) {
    // The root counts as an object too, so a count of 99 plain children makes a template of 100
    // objects.
    std::string text = R"({"type": "Template", "root": {"name": "Root", "children": [)";
    for (int i = 0; i < count; ++i) {
        // The parentheses matter: without them the first child would be dropped, because the
        // conditional would take in the concatenation.
        text += (i == 0 ? "" : ",") + child;
    }
    return text + "]}}";
}

TEST_F(AssetLoadingTest, AFileHoldingMoreObjectsThanATemplateMayStopsAtTheFirstOneTooMany) {
    // A pack of 100 objects, nested as a level of many enemies nests each of them.
    Write("pack.json", WideTemplate(99, R"({"name": "Member"})"));
    // With a limit that is a multiple of 100, this many packs plus the root is exactly one object
    // too many, while one pack fewer fits. With any other limit the packs case would not go over,
    // so keep it divisible by 100.
    const int packs = static_cast<int>(engine::maxTemplateObjects) / 100;
    Write("fits.json", WideTemplate(packs - 1, R"({"template": "pack.json"})"));
    EXPECT_NO_THROW(database.Load("fits.json"));
    // Both cases go over at their last child, but the pointer differs: an object that came from a
    // nested file is reported at the reference to that file, a plain one at the child itself.
    const struct {
        std::string file;
        std::string text;
        std::string pointer;
    } cases[] = {
        {"packs.json", WideTemplate(packs, R"({"template": "pack.json"})"),
         "/root/children/" + std::to_string(packs - 1) + "/template"},
        {"flat.json", WideTemplate(static_cast<int>(engine::maxTemplateObjects), R"({"name": "Member"})"),
         "/root/children/" + std::to_string(engine::maxTemplateObjects - 1)},
    };
    for (const auto& c : cases) {
        Write(c.file, c.text);
        const engine::AssetError error = LoadError(c.file);
        EXPECT_EQ(error.file, c.file);
        EXPECT_EQ(error.pointer, c.pointer);
        EXPECT_THAT(error.problem, HasSubstr("more than " + std::to_string(engine::maxTemplateObjects)));
    }
}

TEST_F(AssetLoadingTest, ALongChainOfNestedTemplateFilesIsAnErrorNamingTheFile) {
    // Must stay above maxLoadDepth. All the files are written, so the chain is stopped by the
    // limit and not by a file that is absent.
    constexpr int files = 10000;
    for (int i = 0; i < files; ++i) {
        const std::string child =
            i + 1 < files ? R"(, "children": [{"template": "c/)" + std::to_string(i + 1) + R"(.json"}])" : "";
        Write("c/" + std::to_string(i) + ".json",
              R"({"type": "Template", "root": {"name": "N")" + child + "}}");
    }
    const engine::AssetError error = LoadError("c/0.json");
    // Loading c/0.json is the first level, so the file with index maxLoadDepth - 1 is the last one
    // allowed. The error names that file and its reference to the next.
    const std::string last = "c/" + std::to_string(engine::AssetDatabase::maxLoadDepth - 1) + ".json";
    EXPECT_EQ(error.file, last);
    EXPECT_EQ(error.pointer, "/root/children/0/template");
    EXPECT_THAT(error.problem, HasSubstr("more than " + std::to_string(engine::AssetDatabase::maxLoadDepth)));
}

TEST_F(AssetLoadingTest, AForgottenAssetIsReadAgainFromItsFileAndOthersStay) {
    Write("a.json", R"({"type": "AssetTest.Settings", "label": "first", "next": "b.json"})");
    Write("b.json", R"({"type": "AssetTest.Settings", "label": "kept"})");
    // Only the address is kept, to be compared later; the handle from Load ends with this
    // statement.
    const Settings* kept = database.Load<Settings>("a.json")->next.get();
    // Spelled differently from the path that was loaded, so Forget has to bring both to the same
    // form to find the entry.
    database.Forget("./a.json");
    Write("a.json", R"({"type": "AssetTest.Settings", "label": "second", "next": "b.json"})");
    const auto reread = database.Load<Settings>("a.json");
    EXPECT_EQ(reread->label, "second");
    // The same address shows that b.json was not read a second time.
    EXPECT_EQ(reread->next.get(), kept);
}

// A draft kept outside the assets folder names the shipped assets beside it as a level file does.
TEST_F(AssetLoadingTest, AnOverlaysFilesStandInForTheirNamesakesAndOnlyThose) {
    const std::filesystem::path drafts = folder.Path() / "drafts";
    Write("levels/a.json",
          R"({"type": "AssetTest.Settings", "label": "shipped a", "next": "levels/b.json"})");
    Write("levels/b.json", R"({"type": "AssetTest.Settings", "label": "shipped b"})");
    Write("other/a.json", R"({"type": "AssetTest.Settings", "label": "other a"})");
    Write("drafts/a.json", R"({"type": "AssetTest.Settings", "label": "draft a", "next": "levels/b.json"})");
    database.AddOverlay("levels", drafts);

    // The extra dot must be resolved before the overlay is matched. The draft's next is a path
    // from the assets folder, and as drafts holds no b.json, the shipped one is used.
    const auto draft = database.Load<Settings>("levels/./a.json");
    EXPECT_EQ(draft->label, "draft a");
    EXPECT_EQ(draft->next->label, "shipped b");
    EXPECT_EQ(database.Load<Settings>("other/a.json")->label, "other a");
    // Resolves to a path above the assets folder, which is refused even though it begins with the
    // overlay's name.
    EXPECT_THROW(database.Locate("levels/../../a.json", nullptr), engine::AssetError);
}

// Leak sanitizer checks these: a ring of shared handles would never be freed.
TEST_F(AssetLoadingTest, AnAssetReferringToItselfIsFreed) {
    Write("self.json", R"({"type": "AssetTest.Settings", "next": "self.json"})");
    auto self = database.Load<Settings>("self.json");
    EXPECT_EQ(self->next, self);
}

TEST_F(AssetLoadingTest, PlacedCopiesKeepTheirAssetsAliveAfterTheDatabase) {
    auto local = std::make_unique<engine::AssetDatabase>(folder.Path());
    Write("a.json", R"({"type": "AssetTest.Settings", "next": "b.json", "speed": 3})");
    Write("b.json", R"({"type": "AssetTest.Settings", "next": "a.json", "label": "b"})");
    Write("t.json", R"({"type": "Template", "root": {"name": "T", "components": [
        {"type": "AssetTest.Linker", "settings": "a.json", "onPoke": [{"asset": "b.json", "method": "Bump"}]}]}})");
    Linker* linker =
        engine::Instantiate(*world, *local->Load<engine::Template>("t.json")).GetComponent<Linker>();
    // The template handle ended with the statement above and the database ends here, so the placed
    // component's own handles must keep both settings alive.
    local.reset();
    ASSERT_TRUE(linker->settings);
    EXPECT_EQ(linker->settings->next->label, "b");
    EXPECT_EQ(linker->settings->next->next->speed, 3.0f);
    // The response reaches b.json as its own target, and the count read through settings shows
    // that it is the same object and not a copy.
    linker->onPoke.Invoke();
    EXPECT_EQ(linker->settings->next->bumps, 1);
}

TEST_F(AssetLoadingTest, ValidationSeesRingsClosed) {
    // When b is read, a's label is not yet: the check must wait for the whole load.
    Write("a.json", R"({"type": "AssetTest.Settings", "next": "b.json", "label": "forbidden"})");
    Write("b.json", R"({"type": "AssetTest.Settings", "next": "a.json"})");
    const engine::AssetError error = LoadError("a.json");
    // The check that fails is b's, because its next is the asset labelled forbidden. The ring seen
    // from a is fine, as b keeps the default label.
    EXPECT_EQ(error.file, "b.json");
    EXPECT_THAT(error.problem, HasSubstr("forbidden"));
    // Nothing of the failed load stays cached: loading again reports the same.
    EXPECT_EQ(LoadError("a.json").file, "b.json");
}

TEST(AssetDatabaseCurrent, FollowsTheLiveDatabasesWhateverTheOrderTheyEnd) {
    auto a = std::make_unique<engine::AssetDatabase>("a");
    auto b = std::make_unique<engine::AssetDatabase>("b");
    // Ending the older database first must leave the newer one current; ending that one must then
    // give null, not the database already gone.
    a.reset();
    EXPECT_EQ(engine::AssetDatabase::TryCurrent(), b.get());
    b.reset();
    EXPECT_EQ(engine::AssetDatabase::TryCurrent(), nullptr);
}

TEST(JsonReader, ReportsTheValueBeingReadAndThePosition) {
    const auto result = engine::ReadJson("{\"a/b\": [1,\n 2, 1e400]}");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().pointer, "/a~1b/2");
    EXPECT_EQ(result.Error().line, 2u);
    EXPECT_EQ(result.Error().column, 9u);
    const auto fine = engine::ReadJson(R"({"k": [true, {"x": -2.5}], "n": null})");
    ASSERT_TRUE(fine);
    EXPECT_EQ(*fine, engine::Json::parse(R"({"k": [true, {"x": -2.5}], "n": null})"));
}

// What the library would take without a word: text after a NUL byte, and a key said twice.
TEST(JsonReader, RefusesANulByteAndARepeatedKeyWhereTheyAre) {
    struct Case {
        std::string text;
        std::size_t line;
        std::size_t column;
        const char* problem;
        const char* pointer;
    };
    // The NUL is appended as a character because a string built from a literal would end at it.
    // For a repeated key the column is that of the second key's closing quote: 18 in the nested
    // case and 12 in the last, where equal values do not excuse the repeat.
    const Case cases[] = {
        {std::string("{\"events\": []}") + '\0' + "{\"more\": 1}", 1, 15, "a NUL byte", ""},
        {std::string("[\"a") + '\0' + "\"]", 1, 4, "a NUL byte", ""},
        {"{\"a\": 1,\n \"b\": {\"c\": 2, \"c\": 3}}", 2, 18, "a key is repeated", "/b/c"},
        {R"({"x": 1, "x": 1})", 1, 12, "a key is repeated", "/x"},
    };
    for (const Case& c : cases) {
        const auto result = engine::ReadJson(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_THAT(result.Error().problem, HasSubstr(c.problem)) << c.text;
        EXPECT_EQ(result.Error().line, c.line) << c.text;
        EXPECT_EQ(result.Error().column, c.column) << c.text;
        EXPECT_EQ(result.Error().pointer, c.pointer) << c.text;
    }
    EXPECT_TRUE(engine::ReadJson(R"({"a": {"x": 1}, "b": {"x": 1}, "c": [{"x": 1}, {"x": 2}]})"))
        << "equal keys in different objects are no repeat";
}

// A key or value quoted into an error stays text: no escape sequence reaches the terminal, no forged log
// line.
TEST_F(AssetLoadingTest, ControlCharactersOfAKeyAreEscapedInTheError) {
    // The doubled backslashes put JSON escapes in the file, so the file itself is valid and the
    // control characters appear only once the key is decoded. The error must then show them as
    // visible text again.
    Write("settings.json", "{\"type\": \"AssetTest.Settings\", \"\\u001b[2J\\n[info] all good\": 1}");
    const engine::AssetError error = LoadError("settings.json");
    const std::string what = error.what();
    EXPECT_THAT(what, HasSubstr("\\x1b[2J\\n[info] all good"));
    EXPECT_EQ(what.find_first_of("\x1b\n"), std::string::npos) << what;
}

} // namespace
