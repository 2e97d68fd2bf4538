#pragma once

namespace trelvik {

// Copies of a vector with one coordinate replaced; for any vector type with
// public x, y (and z) members.
struct Vector2Extensions {
    template <class V>
    static V WithX(V vector, decltype(V::x) x) {
        vector.x = x;
        return vector;
    }
    template <class V>
    static V WithY(V vector, decltype(V::y) y) {
        vector.y = y;
        return vector;
    }
};

struct Vector3Extensions {
    template <class V>
    static V WithZ(V vector, decltype(V::z) z) {
        vector.z = z;
        return vector;
    }
};

}  // namespace trelvik
