-- Draws a frame's draw list into a canvas: a window only because OpenGL needs
-- one, small and never presented; no sound, input or physics.
function love.conf(t)
  t.identity = "zemo-canvas-bench"
  t.console = false
  t.window.title = "canvas bench"
  t.window.width = 64
  t.window.height = 64
  t.window.borderless = true
  t.window.resizable = false
  t.window.vsync = 0
  t.window.msaa = 0
  t.window.highdpi = false
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.keyboard = false
  t.modules.mouse = false
  t.modules.touch = false
  t.modules.physics = false
  t.modules.video = false
  t.modules.thread = false
  t.modules.system = false
end
