// What the frame gathers from the widgets: canvas-space items at the canvas's layer and order,
// then by each graphic's own order, then in hierarchy order; with the groups' alpha, the press
// tint and each widget's frame on the canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"

using namespace engine;
using widgettest::ExpectNear;
using widgettest::WidgetTest;

namespace {

// An icon id as a game would name one: only its id travels through these tests.
constexpr IconKind kSomeIcon{3};

class CanvasDrawTest : public WidgetTest {
protected:
    std::vector<const DrawItem*> Draw() {
        FrameRenderer& frame = FrameRenderer::Of(engine);
        frame.Gather();
        return {frame.Sorted().begin(), frame.Sorted().end()};
    }

    const DrawItem& Only() {
        items = Draw();
        EXPECT_EQ(items.size(), 1u);
        static const DrawItem none;
        return items.empty() ? none : *items[0];
    }

    Image* ImageAt(const std::string& name, Transform* parent, WidgetRect rect, Color color) {
        Image* image = At(name, parent, rect)->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }

    // The red channel names the image in these tests.
    std::vector<float> Reds() {
        std::vector<float> reds;
        for (const DrawItem* item : Draw()) reds.push_back(item->color.r);
        return reds;
    }

    std::vector<const DrawItem*> items;
};

}  // namespace

TEST_F(CanvasDrawTest, GraphicsDrawInHierarchyOrderWithinEachSortingOrder) {
    Image* back = ImageAt("back", Root(), {0, 0, 100, 100}, {0.1f, 0, 0});
    Image* panel = ImageAt("panel", Root(), {0, 0, 100, 100}, {0.2f, 0, 0});
    ImageAt("panel child", panel->transform(), {0, 0, 10, 10}, {0.3f, 0, 0});
    ImageAt("front", Root(), {0, 0, 100, 100}, {0.4f, 0, 0});
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

    // A sibling moved first draws first, its children with it.
    panel->rectTransform()->SetSiblingIndex(0);
    EXPECT_EQ(Reds(), (std::vector<float>{0.2f, 0.3f, 0.1f, 0.4f}));

    // A higher order draws above the whole canvas's lower orders.
    back->sortingOrder = 1;
    EXPECT_EQ(Reds(), (std::vector<float>{0.2f, 0.3f, 0.4f, 0.1f}));

    // Inactive objects and disabled graphics draw nothing.
    panel->gameObject()->SetActive(false);
    back->SetEnabled(false);
    EXPECT_EQ(Reds(), (std::vector<float>{0.4f}));
}

TEST_F(CanvasDrawTest, TheCanvasSortsItsGraphicsAsOneUnit) {
    Image* image = ImageAt("a", Root(), {0, 0, 100, 100}, {});
    image->SetSortingLayer("Background");  // a graphic's own layer does not matter on a canvas
    canvas->sortingOrder = 3;
    const DrawItem& item = Only();
    EXPECT_EQ(item.space, DrawSpace::Canvas);
    EXPECT_EQ(item.layer, SortingLayers::kUI);
    EXPECT_EQ(item.order, 3);

    // A second canvas of the same layer and order made later draws above the first.
    Canvas* overlay = Canvas::Create("overlay");
    ImageAt("b", overlay->transform(), {0, 0, 100, 100}, {0.5f, 0, 0});
    EXPECT_EQ(Reds(), (std::vector<float>{0.5f, 1}));
    overlay->sortingOrder = 3;
    EXPECT_EQ(Reds(), (std::vector<float>{1, 0.5f}));

    // Under no canvas, or a switched-off one, a graphic draws nothing.
    overlay->SetEnabled(false);
    At("loose", nullptr, {0, 0, 10, 10})->gameObject()->AddComponent<Image>();
    EXPECT_EQ(Reds(), (std::vector<float>{1}));
}

TEST_F(CanvasDrawTest, GroupsMultiplyTheirAlphaIntoEveryGraphicUnderThem) {
    RectTransform* outer = At("outer", Root(), {0, 0, 1080, 1920});
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* inner = At("inner", outer->transform(), {0, 0, 1080, 1920});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    Image* image = ImageAt("image", inner->transform(), {0, 0, 10, 10}, {1, 1, 1, 0.8f});
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    EXPECT_FLOAT_EQ(Only().color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(image->DrawnColor().a, 0.8f * 0.25f);

    // Fully faded: nothing to draw at all.
    outerGroup->alpha = 0;
    EXPECT_TRUE(Draw().empty());
}

TEST_F(CanvasDrawTest, TheItemFrameIsTheRectOnTheCanvasWithLocalYDown) {
    Image* image = ImageAt("image", Root(), {100, 200, 300, 100}, {});
    image->cornerRadius = 12;
    image->fillAmount = 0.25f;
    image->sprite = Sprite::Icon(kSomeIcon, 64, 64);
    {
        const DrawItem& item = Only();
        ExpectNear(item.placement.origin, {250, 250});
        ExpectNear(item.placement.axisX, {1, 0});
        ExpectNear(item.placement.axisY, {0, 1});
        ExpectNear(item.size, {300, 100});
        EXPECT_EQ(item.shape, ShapeKind::Icon);
        EXPECT_EQ(item.icon, kSomeIcon);
        EXPECT_EQ(item.cornerRadius, 12);
        EXPECT_EQ(item.fill, 0.25f);
    }
    // Turned a quarter anticlockwise about its top-left pivot and doubled: the axes turn and
    // grow with it, local down now pointing right.
    image->transform()->SetLocalRotation(90);
    image->transform()->SetLocalScale({2, 2, 1});
    {
        const DrawItem& item = Only();
        ExpectNear(item.placement.axisX, {0, -2});
        ExpectNear(item.placement.axisY, {2, 0});
        ExpectNear(item.placement.origin, {100 + 100, 200 - 300});
    }
    // Keeping the sprite's aspect fits a square into the 300 x 100 rect.
    image->preserveAspect = true;
    ExpectNear(Only().size, {100, 100});
}

TEST_F(CanvasDrawTest, TextsDrawTheirStringAlignedInTheirRect) {
    Text* label = At("label", Root(), {100, 0, 600, 120})->gameObject()->AddComponent<Text>();
    label->text = "HIGH SCORE: 120";
    label->fontSize = 60;
    label->color = {1, 0.5f, 0, 1};
    struct Case {
        TextAlign align;
        Vector2 origin;
    } const cases[] = {{TextAlign::Left, {100, 60}},
                       {TextAlign::Center, {400, 60}},
                       {TextAlign::Right, {700, 60}}};
    for (const Case& c : cases) {
        label->alignment = c.align;
        const DrawItem& item = Only();
        EXPECT_EQ(item.type, DrawItem::Type::Text);
        EXPECT_EQ(item.text, "HIGH SCORE: 120");
        EXPECT_FLOAT_EQ(item.textHeight, 60 * Text::kCapHeight);
        EXPECT_EQ(item.align, c.align);
        ExpectNear(item.placement.origin, c.origin);
    }
    // An empty text draws nothing.
    label->text.clear();
    EXPECT_TRUE(Draw().empty());
}

TEST_F(CanvasDrawTest, APressedButtonTintsItsGraphicWithoutTouchingItsColour) {
    Button* button = ButtonAt("play", Root(), {0, 0, 100, 100});
    Image* look = button->gameObject()->GetComponent<Image>();
    look->color = {0.5f, 1, 1, 1};
    button->SetPressed(true);
    EXPECT_FLOAT_EQ(Only().color.r, 0.5f * button->pressedTint.r);
    EXPECT_EQ(look->color, Color(0.5f, 1, 1, 1));
    // Hiding the button drops the press.
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(look->Tint(), Color::White());
}

TEST_F(CanvasDrawTest, SetNativeSizeTakesTheSpritesNominalSize) {
    Image* icon = ImageAt("icon", Root(), {0, 0, 10, 10}, {});
    icon->sprite = Sprite::Icon(kSomeIcon, 128, 96);
    icon->SetNativeSize();
    ExpectNear(icon->rectTransform()->Size(), {128, 96});
}
