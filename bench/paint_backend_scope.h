#pragma once
// For a benchmark run over both paint backends: its argument 0 draws on OpenGL ES, 1 on the software
// renderer; the default comes back when the scope ends. The run is labelled with the backend.
#include <benchmark/benchmark.h>

#include "engine/render/painter.h"

class PaintBackendScope {
public:
    explicit PaintBackendScope(benchmark::State& state) : before_(vexa::Painter::defaultBackend()) {
        const bool software = state.range(0) == 1;
        vexa::Painter::SetDefaultBackend(software ? vexa::PaintBackend::Software : vexa::PaintBackend::OpenGl);
        state.SetLabel(software ? "software" : "gl");
    }
    ~PaintBackendScope() { vexa::Painter::SetDefaultBackend(before_); }
    PaintBackendScope(const PaintBackendScope&) = delete;
    PaintBackendScope& operator=(const PaintBackendScope&) = delete;

private:
    vexa::PaintBackend before_;
};
