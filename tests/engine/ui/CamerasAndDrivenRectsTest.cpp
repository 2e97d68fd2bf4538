/*
 * Checks which camera a world takes as its main one, that a canvas lets go of a destroyed camera,
 * and how trackers record which layout fields of a node are driven. A tracker adds entries naming
 * a driver, a node and a set of properties. Static queries then combine what the live trackers
 * hold for a node, so the tests can release one tracker and see what remains.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestScene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrivenRectTransformTracker.h"

namespace {

using engine::Camera;
using engine::DrivenRectTransformTracker;
using engine::DrivenTransformProperties;
using engine::Node;

TEST(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveObject) {
    engine::World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    Node* inactive = world.CreateObject("Inactive");
    inactive->AddComponent<Camera>();
    // An enabled camera is still passed over when its object is inactive, and the next one is
    // passed over for the opposite reason. Of the two that remain, the one created first wins.
    inactive->SetActive(false);
    Node* off = world.CreateObject("Off");
    off->AddComponent<Camera>().SetEnabled(false);
    Node* main = world.CreateObject("Main");
    auto& camera = main->AddComponent<Camera>();
    world.CreateObject("Later")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &camera);
}

TEST(CameraTest, ACanvasForgetsItsCameraWhenTheCameraIsDestroyed) {
    engine::World world;
    Node* canvasNode = uitest::MakeCanvas(world, "Canvas", 0);
    auto* canvas = canvasNode->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
    Node* cameraNode = world.CreateObject("Camera");
    auto& camera = cameraNode->AddComponent<Camera>();
    canvas->SetWorldCamera(&camera);
    EXPECT_EQ(canvas->WorldCamera(), &camera);
    world.DestroyImmediate(cameraNode);
    // The canvas was never told to drop the camera, yet it reads null and not a pointer to a
    // destroyed component.
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
}

// Has no behaviour; it only serves as an identity for entries to name as their driver.
class Driver : public engine::Component {};

TEST(DrivenRectTransformTrackerTest, ANodesDrivenFieldsAreTheUnionOfTheLiveTrackersUntilEachReleasesItsOwn) {
    engine::World world;
    Node* node = world.CreateObject("Node");
    Node* other = world.CreateObject("Other");
    auto& widthDriver = node->AddComponent<Driver>();
    auto& heightDriver = node->AddComponent<Driver>();
    DrivenRectTransformTracker width;
    // Held by pointer so that the test can end this tracker's life while the other one lives on.
    auto height = std::make_unique<DrivenRectTransformTracker>();
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*node), DrivenTransformProperties::None);

    width.Add(widthDriver, *node, DrivenTransformProperties::SizeDeltaX);
    height->Add(heightDriver, *node,
                DrivenTransformProperties::SizeDeltaY | DrivenTransformProperties::PivotY);
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*node), DrivenTransformProperties::SizeDeltaX |
                                                                       DrivenTransformProperties::SizeDeltaY |
                                                                       DrivenTransformProperties::PivotY);
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*other), DrivenTransformProperties::None);
    EXPECT_TRUE(DrivenRectTransformTracker::IsDrivenBy(*node, widthDriver));
    EXPECT_FALSE(DrivenRectTransformTracker::IsDrivenBy(*other, widthDriver));

    // Clearing takes away only this tracker's width entry; the height and pivot recorded by the
    // other tracker stay.
    width.Clear();
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*node),
              DrivenTransformProperties::SizeDeltaY | DrivenTransformProperties::PivotY);
    EXPECT_FALSE(DrivenRectTransformTracker::IsDrivenBy(*node, widthDriver));
    EXPECT_TRUE(width.IsEmpty());

    height.reset();  // a tracker that goes releases what it drove
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*node), DrivenTransformProperties::None);

    width.Add(widthDriver, *node, DrivenTransformProperties::AnchoredPositionX);
    world.DestroyImmediate(node);
    // Destroying the node does not empty the tracker, which keeps its entry for a node that is
    // gone. Its release at the end of the test therefore has to cope with that. Locals are
    // destroyed in reverse order, so the world still exists at that point.
    EXPECT_FALSE(width.IsEmpty());
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*other), DrivenTransformProperties::None);
}

}  // namespace
