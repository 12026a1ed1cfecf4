/*
 * Checks how EasyUDPSocket turns text into a multicast address, with one table of named cases per
 * function, each run through a parameterised test. AddressFromHash maps a signed 32-bit hash to a
 * dotted address. HashGroupNameToIP returns a dotted class-D name unchanged and hashes any other
 * name. IsClassDAddress decides whether text counts as a dotted class-D address. SocketAddress
 * parses dotted text into a host address. The tables fix exact outputs, so both programs keep
 * agreeing on one address per group.
 */
#include "results/EasyUDPSocket.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// --- From a hash to an address -------------------------------------------------------

struct HashCase {
    // This is the test-name suffix used by the instantiation below, so it must be unique within
    // its table and hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    qint32 h;
    const char* address;
};
// GoogleTest finds this overload by argument lookup, so failure messages show the case name
// instead of the struct's raw bytes.
void PrintTo(const HashCase& c, std::ostream* os)
{
    *os << c.name;
}

// The cases cover zero, a positive value, small negatives and ±16777215 (0xFFFFFF). A change in
// how the sign or high bits are handled therefore shows up as a different address.
const HashCase kHashes[] = {
    {"zero", 0, "224.0.0.0"},
    {"hex_123456", 1193046, "228.70.138.172"},
    {"minus_five", -5, "238.254.250.246"},
    {"largest", 16777215, "239.254.254.254"},
    {"smallest", -16777215, "239.0.1.2"},
    {"minus_one", -1, "238.254.254.254"},
};

class AddressOfHash : public testing::TestWithParam<HashCase> {};

TEST_P(AddressOfHash, FollowsTheByteRule)
{
    EXPECT_EQ(EasyUDPSocket::AddressFromHash(GetParam().h).toStdString(), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Hashes, AddressOfHash, testing::ValuesIn(kHashes),
                         [](const auto& info) { return std::string(info.param.name); });

// --- From a group name to an address -------------------------------------------------

struct GroupCase {
    const char* name;
    const char16_t* group;
    const char* address;
};
void PrintTo(const GroupCase& c, std::ostream* os)
{
    *os << c.name;
}

// The addresses were worked out apart from this code (h = h * 31 + code over the UTF-16
// units of the name in lower case, wrapping in 32 bits); the Pelvoro program must agree.
const GroupCase kGroups[] = {
    {"empty", u"", "224.0.0.0"},
    {"one_letter", u"a", "224.0.97.194"},
    {"small_letters", u"pelvoro", "239.220.237.154"},
    {"capitals_alike", u"PELVORO", "239.220.237.154"},
    {"mixed_case_alike", u"PeLvOrO", "239.220.237.154"},
    {"negative_hash", u"Klasse 4b", "236.163.214.146"},
    {"negative_hash_small", u"klasse 4b", "236.163.214.146"},
    {"apostrophe_negative", u"Mrs Smith's class", "228.99.202.170"},
    {"positive_hash", u"Room 12", "235.201.17.12"},
    {"five_blanks", u"     ", "232.201.24.64"},
    {"hyphens", u"pelvoro-room-7", "228.96.74.138"},
    {"alphabet", u"abcdefghijklmnopqrstuvwxyz", "229.127.18.90"},
    {"umlaut", u"schülergruppe", "228.132.117.96"},
    {"umlaut_capitals_alike", u"SCHÜLERGRUPPE", "228.132.117.96"},
    {"emoji_by_utf16_units", u"klasse😀", "227.157.59.16"},
    // Class-D names are the address as they stand, leading zeros included.
    {"class_d", u"224.1.2.3", "224.1.2.3"},
    {"class_d_leading_zeros", u"224.001.002.003", "224.001.002.003"},
    {"class_d_top", u"239.255.255.255", "239.255.255.255"},
    // Near misses are ordinary names.
    {"first_240", u"240.1.2.3", "238.138.120.244"},
    {"fourth_point", u"224.1.2.3.4", "231.237.173.12"},
    {"three_numbers", u"224.1.2", "237.138.9.118"},
    {"last_256", u"224.1.2.256", "228.234.196.64"},
    {"class_c", u"223.255.255.255", "233.148.24.62"},
    {"trailing_blank", u"224.1.2.3 ", "229.180.6.192"},
    {"leading_blank", u" 224.1.2.3", "228.70.85.64"},
    {"minus_sign", u"224.1.2.-3", "228.179.94.114"},
    {"letter", u"224.1.2.3x", "229.180.94.112"},
    {"commas", u"224,1,2,3", "231.239.125.12"},
    {"fullwidth_digits", u"２２４.1.2.3", "235.190.44.64"},
};

class GroupAddress : public testing::TestWithParam<GroupCase> {};

TEST_P(GroupAddress, HashesOrTakesTheName)
{
    // HashGroupNameToIP is called on a const, default-constructed socket, so it is a const member,
    // and here the result comes from the name alone with no bind or join made.
    const EasyUDPSocket socket;
    // fromUtf16 reads the literal up to its terminator, so the emoji reaches the hash as two
    // surrogate units, and ü and the fullwidth digits as one unit each.
    EXPECT_EQ(socket.HashGroupNameToIP(QString::fromUtf16(GetParam().group)).toStdString(), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Names, GroupAddress, testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The class-D test ----------------------------------------------------------------

struct ClassDCase {
    const char* name;
    const char16_t* text;
    bool classD;
};
void PrintTo(const ClassDCase& c, std::ostream* os)
{
    *os << c.name;
}

// The cases fix the parse: exactly four dot-separated parts, each of ASCII digits only and read as
// decimal despite leading zeros, with an empty part read as zero. Each part must be at most 255
// and the first 224 to 239. An oversized part is rejected rather than wrapped; 4294967296 is 2^32,
// which would wrap to 0 in 32 bits.
const ClassDCase kClassD[] = {
    {"lowest", u"224.0.0.0", true},
    {"highest", u"239.255.255.255", true},
    {"leading_zeros_are_decimal", u"224.010.020.030", true},
    {"zero_padded_first", u"0239.1.2.3", true},
    {"eight_and_nine_after_zero", u"224.08.09.019", true},
    {"empty_parts_read_zero", u"224...", true},
    {"empty", u"", false},
    {"below", u"223.1.2.3", false},
    {"above", u"240.1.2.3", false},
    {"second_too_big", u"224.256.0.0", false},
    {"last_too_big", u"224.0.0.256", false},
    {"huge_part_does_not_wrap", u"224.0.0.4294967296", false},
    {"huge_middle_part", u"224.999999999999.0.0", false},
    {"two_points", u"224.1.2", false},
    {"four_points", u"224.1.2.3.", false},
    {"empty_first", u".1.2.3", false},
    {"blank", u"224.1.2. 3", false},
    {"sign", u"224.+1.2.3", false},
    {"letter", u"224.1.2.a", false},
    {"arabic_indic_digit", u"224.1.2.٣", false},
    {"fullwidth_digit", u"224.1.2.３", false},
};

class ClassD : public testing::TestWithParam<ClassDCase> {};

TEST_P(ClassD, RecognisesDottedAddresses)
{
    EXPECT_EQ(EasyUDPSocket::IsClassDAddress(QString::fromUtf16(GetParam().text)), GetParam().classD);
}

INSTANTIATE_TEST_SUITE_P(Texts, ClassD, testing::ValuesIn(kClassD),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Dotted text to a socket address -------------------------------------------------

struct SocketAddressCase {
    const char* name;
    const char* text;
    const char* address;  // empty: no address
};
void PrintTo(const SocketAddressCase& c, std::ostream* os)
{
    *os << c.name;
}

// Parts are read as decimal, so 010 gives 10 and empty parts give 0. Text that is not four parts
// of 0 to 255 gives a null address.
const SocketAddressCase kSocketAddresses[] = {
    {"plain", "239.220.237.154", "239.220.237.154"},
    // An octal reading would give 239.8.16.24.
    {"leading_zeros_decimal", "239.010.020.030", "239.10.20.30"},
    {"zero_padded_first", "0224.001.002.003", "224.1.2.3"},
    {"empty_parts", "224...", "224.0.0.0"},
    {"three_parts", "224.1.2", ""},
    {"too_big", "224.1.2.256", ""},
    {"letters", "a.b.c.d", ""},
    {"empty", "", ""},
};

class SocketAddressOf : public testing::TestWithParam<SocketAddressCase> {};

TEST_P(SocketAddressOf, ReadsDecimal)
{
    const fw::HostAddress address = EasyUDPSocket::SocketAddress(QString::fromLatin1(GetParam().text));
    // An empty expected string marks a case with no address. On failure, the printed ToString
    // shows what was produced instead.
    if (*GetParam().address == '\0')
        EXPECT_TRUE(address.IsNull()) << address.ToString().toStdString();
    else
        EXPECT_EQ(address.ToString().toStdString(), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Texts, SocketAddressOf, testing::ValuesIn(kSocketAddresses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
