// The draft-decoding flag as tools address it by name.

#include "base/Error.h"
#include "project/ProjectFields.h"
#include "project/TProject.h"

#include <gtest/gtest.h>
#include <utility>

namespace fotoplex {
namespace {

TEST(DraftDecodeSetting, IsAFlagAddressedByName) {
    TProject project;
    const ProjectField* field = findProjectField("DraftDecode");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(fieldValueText(project, *field), "false");
    const std::pair<const char*, bool> words[] = {
        {"true", true}, {"0", false}, {"1", true}, {"false", false}};
    for (const auto& [word, value] : words) {
        setFieldFromText(project, *field, word);
        EXPECT_EQ(project.DraftDecode, value) << word;
    }
    project.DraftDecode = true;
    EXPECT_EQ(fieldValueText(project, *field), "true");
    EXPECT_THROW(setFieldFromText(project, *field, "yes"), Error);
    EXPECT_TRUE(project.DraftDecode) << "a refused value changes nothing";
    EXPECT_EQ(&projectFields().back(), field) << "listed last, after the other extension settings";
}

} // namespace
} // namespace fotoplex
