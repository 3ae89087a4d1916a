/*
 * Checks how weighted poses are summed, filled up from the rest pose and laid over one another.
 */
#include "engine/anim/pose.h"

#include <gtest/gtest.h>

#include <vector>

namespace sf {
namespace {

TEST(Pose, TheBaseLayerFillsFromRestAndAnUpperLayerOverridesWhatItAnimatesByWeight) {
  const std::vector<RestPose> rest{{Vec3(1, 2, 3), Quat(1, 0, 0, 0)}, {Vec3(0), Quat(1, 0, 0, 0)}};
  Pose base;
  base.Reset(2);
  // Positions are stored already multiplied by their weight. The rest pose, here 0, supplies the
  // missing half, so x becomes 4 * 0.5 + 0 * 0.5 = 2.
  base.position[1] = Vec3(4, 0, 0) * 0.5f;  // half animated
  base.positionWeight[1] = 0.5f;
  ResolveBaseLayer(rest, base);
  EXPECT_EQ(base.position[0], Vec3(1, 2, 3));
  EXPECT_EQ(base.position[1], Vec3(2, 0, 0));

  Pose upper;
  upper.Reset(2);
  upper.position[0] = Vec3(10, 0, 0) * 2.0f;  // two clips summed: the layer's own average
  upper.positionWeight[0] = 2;
  OverlayLayer(upper, 0.25f, base);
  // The sum 20 over weight 2 is 10, and a quarter of the way from 1 to 10 is 3.25.
  EXPECT_EQ(base.position[0], Vec3(1, 2, 3) + (Vec3(10, 0, 0) - Vec3(1, 2, 3)) * 0.25f);
  EXPECT_EQ(base.position[1], Vec3(2, 0, 0));  // not animated above: kept
}

TEST(Pose, RotationsFromTheOtherHemisphereAddInsteadOfCancelling) {
  const std::vector<RestPose> rest(1);
  Pose from;
  from.Reset(1);
  from.rotation[0] = Quat(-1, 0, 0, 0);  // the rest rotation, as its negative
  from.rotationWeight[0] = 1;
  Pose sum;
  sum.Reset(1);
  AddPose(from, 0.5f, rest, sum);
  AddPose(from, 0.5f, rest, sum);
  // A quaternion and its negative are the same rotation. Each half is flipped to the rest pose's
  // side before adding, so w reaches 1 and not -1.
  EXPECT_FLOAT_EQ(sum.rotation[0].w, 1.0f);
  EXPECT_FLOAT_EQ(sum.rotationWeight[0], 1.0f);
}

}  // namespace
}  // namespace sf
