// A Ref to an interface that knows nothing of lifetimes follows the life of
// the object implementing it.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

struct Forma {
    virtual int lados() const = 0;

protected:
    ~Forma() = default;
};

struct Cuadro : Node, Forma {
    int lados() const override { return 4; }
};

} // namespace

TEST(Ref, AViewOfAnObjectReadsAsNullOnceTheObjectDies) {
    auto cuadro = std::make_unique<Cuadro>();
    const Ref<Forma> forma = ref_as<Forma>(*cuadro);
    const Ref<Forma> otra(static_cast<Forma*>(cuadro.get()), *cuadro);
    ASSERT_TRUE(forma);
    EXPECT_EQ(forma->lados(), 4);
    EXPECT_EQ(forma.get(), static_cast<Forma*>(cuadro.get()));
    EXPECT_TRUE(forma == otra);
    // The view and the node share one life: a Ref to the node reads the same.
    const Ref<Cuadro> nodo(cuadro.get());
    EXPECT_EQ(nodo.token(), forma.token());
    cuadro.reset();
    EXPECT_FALSE(forma);
    EXPECT_EQ(forma.get(), nullptr);
    EXPECT_FALSE(nodo);
    EXPECT_NE(forma.raw(), nullptr);  // the address is kept, for "is this the one" tests
}

TEST(Ref, AViewOfNothingIsEmpty) {
    Cuadro cuadro;
    const Ref<Forma> vacia(nullptr, cuadro);
    EXPECT_FALSE(vacia);
    EXPECT_EQ(vacia.token(), nullptr);
}

TEST(Ref, AViewConvertsToAViewOfItsBase) {
    struct Poligono : Forma {
    protected:
        ~Poligono() = default;
    };
    struct Triangulo : Node, Poligono {
        int lados() const override { return 3; }
    };
    auto triangulo = std::make_unique<Triangulo>();
    const Ref<Poligono> poligono = ref_as<Poligono>(*triangulo);
    const Ref<Forma> forma = poligono;
    EXPECT_EQ(forma->lados(), 3);
    EXPECT_NE(forma.as<Triangulo>(), nullptr);
    triangulo.reset();
    EXPECT_FALSE(forma);
}
