#include "window_rules/form_design.h"

#include <gtest/gtest.h>

namespace {

namespace form = kestrom::form;

TEST(FormDesign, ScalingRoundsToTheNearestWithHalvesAwayFromZero) {
    struct Case {
        int pixels;
        int dpi;
        int expected;
    };
    const Case cases[] = {
        {318, 96, 318}, {318, 192, 636}, {0, 144, 0},  {1, 144, 2},     {3, 144, 5},
        {17, 144, 26},  {2, 120, 3},     {1, 120, 1},  {-1, 144, -2},   {-3, 120, -4},
        {65, 72, 49},   {93, 168, 163},  {5, 96, 5},   {256, 144, 384}, {1, 47, 0},
        {1, 48, 1},     {1, 49, 1},      {-1, 48, -1}, {-1, 47, 0},     {100000, 480, 500000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form::scaled(c.pixels, c.dpi), c.expected) << c.pixels << " px at " << c.dpi;
    }
}

// One control of each way of following the client area, scaled to 144 dpi, in a client area of
// the designed size and in one 30 pixels wider and 20 lower (or narrower and lower by as much).
TEST(FormDesign, PlacesFollowTheClientAreaAsDesigned) {
    struct Case {
        form::Control control;
        form::Size more; // than the designed client area at 144 dpi
        form::Rect expected;
    };
    const Case cases[] = {
        {form::Control::eVin, {0, 0}, {24, 12, 182, 33}},
        {form::Control::eVin, {30, 20}, {24, 12, 182, 33}},
        {form::Control::Image1, {0, 0}, {339, 5, 134, 89}},
        {form::Control::Image1, {30, 20}, {369, 5, 134, 89}},
        {form::Control::Image1, {-30, -20}, {309, 5, 134, 89}},
        {form::Control::Panel1, {30, 20}, {0, 0, 507, 98}},
        {form::Control::Panel1, {-30, -20}, {0, 0, 447, 98}},
        {form::Control::mWynik, {0, 0}, {2, 99, 474, 284}},
        {form::Control::mWynik, {30, 20}, {2, 99, 504, 304}},
        {form::Control::mWynik, {-30, -20}, {2, 99, 444, 264}},
    };
    for (const Case& c : cases) {
        const form::Size client{477 + c.more.width, 384 + c.more.height};
        const form::Rect place = form::place_at(form::design_of(c.control), 144, client);
        EXPECT_EQ(place, c.expected)
            << form::design_of(c.control).name << " in " << client.width << " x " << client.height;
    }
}

TEST(FormDesign, EveryControlAndLookHasItsOwnDesign) {
    for (const form::ControlDesign& design : form::controls) {
        EXPECT_EQ(form::design_of(design.control).name, design.name);
    }
    struct Look {
        form::LinkLook look;
        bool underlined;
        std::optional<kestrom::Rgb> colour;
    };
    const Look looks[] = {
        {form::LinkLook::stored, false, std::nullopt},
        {form::LinkLook::hover, true, kestrom::Rgb{0, 0, 255}},
        {form::LinkLook::plain, false, kestrom::Rgb{0, 0, 0}},
    };
    for (const Look& look : looks) {
        EXPECT_EQ(form::design_of(look.look).underlined, look.underlined);
        EXPECT_EQ(form::design_of(look.look).colour, look.colour);
    }
}

// The two links are labels in the link font whose width is their caption's, which is also the
// name that assistive technology reads; the other controls keep their designed widths.
TEST(FormDesign, OnlyTheLinksFitTheirCaptions) {
    for (const form::ControlDesign& design : form::controls) {
        const bool link =
            design.control == form::Control::Label1 || design.control == form::Control::Label2;
        EXPECT_EQ(design.fits_its_text, link) << design.name;
        if (link) {
            EXPECT_EQ(design.font, form::link_font) << design.name;
            EXPECT_EQ(design.accessible_name, design.text) << design.name;
        }
    }
}

} // namespace
