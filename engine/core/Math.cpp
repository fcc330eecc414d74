/*
 * Converts between Euler angles in degrees and quaternions. Both directions rely on the same
 * order, Y * X * Z, and must change together.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace Engine {

Quaternion QuaternionFromEuler(Vector3 e) {
    const Vector3 r = glm::radians(e);
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

// Wraps an angle into one positive turn: -90 becomes 270, and 359.9996 snaps to 0.
static float NormalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;
    return d;
}

Vector3 EulerFromQuaternion(Quaternion q) {
    // Inverse of Y * X * Z: read the rotation matrix of that product.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sinX = -m[2][1];
    float x, y, z;
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll becomes 0 and yaw
    // takes the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else {
        x = std::asin(glm::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)), NormalizeDegrees(glm::degrees(z))};
}

}  // namespace Engine
