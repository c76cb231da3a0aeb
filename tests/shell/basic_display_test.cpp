// The back buffer's lock, the result check and the restore of lost surfaces,
// bitmap names and loading.
#include "basic_fixture.h"
#include "shell/present.h"

namespace ost::test {
namespace {

TEST_F(ShellTest, ResultCheck) {
  CreateAndShow();
  EXPECT_TRUE(Basic.CheckDDResult(plat::kDisplayOk));
  EXPECT_FALSE(Basic.CheckDDResult(plat::kWasStillDrawing));
  EXPECT_TRUE(Basic.CheckDDResult(plat::kInvalidParams));
  EXPECT_TRUE(Basic.CheckDDResult(plat::kDisplayGenericError));
  // A lost surface: restored, so the caller retries.
  EXPECT_FALSE(Basic.CheckDDResult(plat::kSurfaceLost));
  // A restore that fails makes the caller give up.
  Basic.PictureB()->MarkLost();
  Basic.PictureB()->SetRestoreFails(true);
  EXPECT_TRUE(Basic.CheckDDResult(plat::kSurfaceLost));
}

TEST_F(ShellTest, LockAndUnlock) {
  CreateAndShow();
  Basic.LockBackBuffer();
  ASSERT_EQ(Basic.BackLocked, 1);
  EXPECT_EQ(Basic.LockDesc.Pitch, Basic.BackBuffer->Pitch());
  EXPECT_EQ(Basic.LockDesc.Pixels, Basic.BackBuffer->Row(0));
  Basic.LockBackBuffer();  // already locked: nothing
  EXPECT_EQ(Basic.BackLocked, 1);
  Basic.UnlockBackBuffer();
  EXPECT_EQ(Basic.BackLocked, 0);
  EXPECT_FALSE(Basic.BackBuffer->Locked());
  Basic.UnlockBackBuffer();
  EXPECT_EQ(Basic.BackLocked, 0);
}

TEST_F(ShellTest, LostSurfacesAreRestoredAndReloadedAndTheCallRetried) {
  CreateAndShow();
  Options.Scene = kSceneTitle;
  SystemMessage.Request = kRequestNewGame;
  Basic.DoFrame(true);  // the field: tile sheets loaded
  ASSERT_TRUE(Basic.BlockSurface(5));
  const uint16_t a00 = Basic.PictureA()->Pixel(0, 0);
  const uint16_t sheet = Basic.BlockSurface(5)->Pixel(0, 0);
  ASSERT_NE(a00, 0);
  ASSERT_NE(sheet, 0);
  Fill(*Basic.BackBuffer, [](int x, int) { return uint16_t(x); });

  plat::LoseAllSurfaces();
  const uint64_t presents = hl::PresentCount();
  Basic.LockBackBuffer();
  ASSERT_EQ(Basic.BackLocked, 1) << "the lock is retried after the restore";
  for (const auto& s : hl::LiveSurfaces()) EXPECT_FALSE(s->IsLost());
  EXPECT_EQ(Basic.PictureA()->Pixel(0, 0), a00);
  EXPECT_EQ(Basic.BlockSurface(5)->Pixel(0, 0), sheet);

  // The screen lost: restored, and the present is repeated with the frame.
  Basic.PrimarySurface->MarkLost();
  Fill(*Basic.BackBuffer, [](int x, int) { return uint16_t(x + 1); });
  FlipScreen();
  EXPECT_EQ(hl::PresentCount(), presents + 1);
  EXPECT_EQ(FramePixel(5, 0), 6);
}

TEST_F(ShellTest, RetriesAreBounded) {
  CreateAndShow();
  // A restore that keeps failing: the present gives up without an image.
  Basic.PrimarySurface->MarkLost();
  Basic.PrimarySurface->SetRestoreFails(true);
  const uint64_t presents = hl::PresentCount();
  FlipScreen();
  EXPECT_EQ(hl::PresentCount(), presents);
  // A call that always reports "still drawing" stops after a bounded count.
  int calls = 0;
  Basic.RetryDD([&] {
    ++calls;
    return plat::kWasStillDrawing;
  });
  EXPECT_EQ(calls, kMaxDisplayTries);
}

TEST_F(ShellTest, RestoreOutsideTheFieldSkipsTheTileSheets) {
  CreateAndShow();
  Basic.PictureA()->MarkLost();
  EXPECT_EQ(Basic.RestoreSurfaces(), plat::kDisplayOk);
  EXPECT_FALSE(Basic.PictureA()->IsLost());
  EXPECT_NE(Basic.PictureA()->Pixel(1, 1), 0);
  for (int i = 1; i <= BlockCount; ++i) EXPECT_FALSE(Basic.BlockSurface(i));
}

TEST_F(ShellTest, BitmapNamesAndLoading) {
  CreateAndShow();
  const std::string exe = plat::RootDir(plat::Root::Data);
  const std::string name = Basic.MakeBitmapName("Block", 3);
  EXPECT_EQ(name.substr(name.size() - 7), "/Block3");
  EXPECT_EQ(name.substr(0, exe.size()), exe);
  // A loaded surface has the bitmap's size; a requested size stretches it.
  SurfacePtr s = LoadBitmapSurface("Block2", 0, 0, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Width(), 6);
  EXPECT_EQ(s->Height(), 4);
  SurfacePtr big = LoadBitmapSurface("Block2", 12, 8, false);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->Width(), 12);
  EXPECT_EQ(LoadBitmapSurface("Nothing", 0, 0, false), nullptr);
  // A bitmap resource of the name comes before the file.
  plat::Bitmap res;
  res.width = res.height = 3;
  res.rgb.assign(9, 0xFFFFFF);
  plat::RegisterBitmapResource("Block2", res);
  SurfacePtr from_resource = LoadBitmapSurface("Block2", 0, 0, false);
  plat::ClearBitmapResources();
  ASSERT_TRUE(from_resource);
  EXPECT_EQ(from_resource->Width(), 3);
  // A reload stretches the bitmap over the whole surface; a missing one
  // leaves it as it was.
  SurfacePtr target = plat::CreateSurface(16, 16, false);
  ReloadBitmapSurface(target, "Block1");
  EXPECT_EQ(target->Pixel(15, 15), target->Pixel(0, 0));
  EXPECT_NE(target->Pixel(15, 15), 0);
  Fill(*target, [](int, int) { return uint16_t(7); });
  ReloadBitmapSurface(target, "Nothing");
  EXPECT_EQ(target->Pixel(3, 3), 7);
  ReloadBitmapSurface(nullptr, "Block1");
  ClearSurface(target);
  EXPECT_EQ(target->Pixel(15, 15), 0);
  ClearSurface(nullptr);
}

}  // namespace
}  // namespace ost::test
