// The started engine in a scratch folder holding "work" (the working folder,
// with its own Assets/) and "program/Assets" (the engine's asset root): the
// two trees the asset module looks in, for the tests that need both.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "Core/Engine/Engine.h"
#include "Support/EngineWorld.h"

namespace KiteTest
{
    class TwoAssetTrees : public EngineWorld
    {
    protected:
        void SetUp() override
        {
            StartEngine(false);
            base = folder;
            std::filesystem::create_directories(Working());
            std::filesystem::create_directories(Program());
            std::filesystem::current_path(base / "work");
            program = Program().generic_string() + "/";
            engine->SetAssetPath(program);
        }

        void TearDown() override
        {
            std::error_code ec;
            std::filesystem::permissions(base, std::filesystem::perms::owner_all, ec);
            StopEngine();
        }

        static void Put(const std::filesystem::path& path, const std::string& text = "x")
        {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
        }

        std::filesystem::path Working() const { return base / "work" / "Assets"; }
        std::filesystem::path Program() const { return base / "program" / "Assets"; }

        std::filesystem::path base;
        // The program's tree as the engine names it, ending with '/'.
        std::string program;
    };
}
