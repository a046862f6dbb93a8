-- love bench/love LIST_DIR FRAMES [OUT.png]
--
-- Loads LIST_DIR/list.txt and the PNGs beside it, draws the list into a
-- canvas of the frame's size once to warm up, then in three rounds FRAMES
-- times each, making the GPU finish at the end of each by reading the canvas
-- back, and prints
--   ms_per_frame <the median round's mean milliseconds>
--   rounds <each round's mean milliseconds>
--   renderer <name> <version> <vendor> <device>
-- With OUT.png the drawn canvas is written there. On a bad list it prints
-- "error: <why>" and exits with status 1.
--
-- list.txt, one record a line, fields split by spaces:
--   frame W H
--   texture ID FILE W H
--   copy TEXTURE X Y W H FLIPX FLIPY R G B A BLEND FILTER CLIPX CLIPY CLIPW CLIPH
--   fill X Y W H RADIUS R G B A BLEND CLIPX CLIPY CLIPW CLIPH
-- in device pixels; colours 0..255 modulate the texture; BLEND is none (a
-- copy), blend (straight alpha) or add; the list is drawn on black.

local function fail(why)
  io.write("error: ", why, "\n")
  io.flush()
  return 1
end

local function readFile(path)
  local f = io.open(path, "rb")
  if not f then return nil end
  local bytes = f:read("*a")
  f:close()
  return bytes
end

local function fields(line)
  local out = {}
  for w in line:gmatch("%S+") do out[#out + 1] = w end
  return out
end

-- The software renderer the list comes from places a copy or fill on the
-- whole pixels below its corner, sized down to whole pixels.
local function whole(v)
  return v < 0 and math.ceil(v) or math.floor(v)
end

local blends = {
  none = {"replace", "premultiplied"},
  blend = {"alpha", "alphamultiply"},
  add = {"add", "alphamultiply"},
}

local function clipKey(x, y, w, h)
  return x .. " " .. y .. " " .. w .. " " .. h
end

-- The list as one step per copy or fill, and the frame size.
local function load(dir)
  local text = readFile(dir .. "/list.txt")
  if not text then return nil, "cannot read " .. dir .. "/list.txt" end
  local images, steps, width, height = {}, {}, nil, nil
  local n = 0
  for line in text:gmatch("[^\n]+") do
    n = n + 1
    local f = fields(line)
    local kind = f[1]
    if kind == "frame" then
      width, height = tonumber(f[2]), tonumber(f[3])
    elseif kind == "texture" then
      local bytes = readFile(dir .. "/" .. f[3])
      if not bytes then return nil, "cannot read " .. f[3] end
      local ok, image = pcall(love.graphics.newImage, love.filesystem.newFileData(bytes, f[3]))
      if not ok then return nil, f[3] .. ": " .. tostring(image) end
      images[tonumber(f[2])] = image
    elseif kind == "copy" and #f == 18 then
      local image = images[tonumber(f[2])]
      if not image then return nil, "line " .. n .. ": unknown texture " .. f[2] end
      local x, y = whole(tonumber(f[3])), whole(tonumber(f[4]))
      local w, h = whole(tonumber(f[5])), whole(tonumber(f[6]))
      local sx, sy = w / image:getWidth(), h / image:getHeight()
      if f[7] == "1" then x, sx = x + w, -sx end
      if f[8] == "1" then y, sy = y + h, -sy end
      local r, g, b, a = tonumber(f[9]) / 255, tonumber(f[10]) / 255, tonumber(f[11]) / 255,
        tonumber(f[12]) / 255
      local blend = blends[f[13]]
      if not blend then return nil, "line " .. n .. ": unknown blend " .. f[13] end
      image:setFilter(f[14], f[14])
      local cx, cy, cw, ch = tonumber(f[15]), tonumber(f[16]), tonumber(f[17]), tonumber(f[18])
      steps[#steps + 1] = {image = image, x = x, y = y, sx = sx, sy = sy, r = r, g = g, b = b,
        a = a, blend = blend, clip = clipKey(cx, cy, cw, ch), cx = cx, cy = cy, cw = cw, ch = ch}
    elseif kind == "fill" and #f == 15 then
      local x, y = whole(tonumber(f[2])), whole(tonumber(f[3]))
      local w, h = math.max(whole(tonumber(f[4])), 1), math.max(whole(tonumber(f[5])), 1)
      local radius = tonumber(f[6])
      local r, g, b, a = tonumber(f[7]) / 255, tonumber(f[8]) / 255, tonumber(f[9]) / 255,
        tonumber(f[10]) / 255
      local blend = blends[f[11]]
      if not blend then return nil, "line " .. n .. ": unknown blend " .. f[11] end
      local cx, cy, cw, ch = tonumber(f[12]), tonumber(f[13]), tonumber(f[14]), tonumber(f[15])
      steps[#steps + 1] = {x = x, y = y, w = w, h = h, radius = radius, r = r, g = g, b = b,
        a = a, blend = blend, clip = clipKey(cx, cy, cw, ch), cx = cx, cy = cy, cw = cw, ch = ch}
    else
      return nil, "line " .. n .. ": not a record: " .. line
    end
  end
  if not width or not height or width <= 0 or height <= 0 then
    return nil, "no frame size"
  end
  return steps, width, height
end

-- The scissor and blend mode are set only where they change, so that LÖVE
-- can batch runs of copies of one texture.
local function drawFrame(canvas, steps)
  love.graphics.setCanvas(canvas)
  love.graphics.setScissor()
  love.graphics.clear(0, 0, 0, 1)
  local clip, blend = nil, nil
  for i = 1, #steps do
    local s = steps[i]
    if s.clip ~= clip then
      clip = s.clip
      love.graphics.setScissor(s.cx, s.cy, s.cw, s.ch)
    end
    if s.blend ~= blend then
      blend = s.blend
      love.graphics.setBlendMode(blend[1], blend[2])
    end
    love.graphics.setColor(s.r, s.g, s.b, s.a)
    if s.image then
      love.graphics.draw(s.image, s.x, s.y, 0, s.sx, s.sy)
    elseif s.radius > 0 then
      love.graphics.rectangle("fill", s.x, s.y, s.w, s.h, s.radius, s.radius)
    else
      love.graphics.rectangle("fill", s.x, s.y, s.w, s.h)
    end
  end
  love.graphics.setScissor()
  love.graphics.setBlendMode("alpha", "alphamultiply")
  love.graphics.setCanvas()
end

-- Everything happens before the first frame of LÖVE's own loop, which never
-- runs: nothing is presented.
function love.run()
  local args = love.arg.parseGameArguments(arg)
  local dir, frames, out = args[1], tonumber(args[2] or ""), args[3]
  if not dir or not frames or frames < 1 then
    return function() return fail("usage: love bench/love LIST_DIR FRAMES [OUT.png]") end
  end
  local steps, width, height = load(dir)
  if not steps then
    local why = width
    return function() return fail(why) end
  end
  local canvas = love.graphics.newCanvas(width, height)
  drawFrame(canvas, steps)
  canvas:newImageData():release()
  local rounds, picture = {}, nil
  for round = 1, 3 do
    if picture then picture:release() end
    local start = love.timer.getTime()
    for _ = 1, frames do drawFrame(canvas, steps) end
    picture = canvas:newImageData()
    rounds[round] = (love.timer.getTime() - start) * 1000 / frames
  end
  if out then
    local f = io.open(out, "wb")
    if not f then return function() return fail("cannot write " .. out) end end
    f:write(picture:encode("png"):getString())
    f:close()
  end
  local sorted = {rounds[1], rounds[2], rounds[3]}
  table.sort(sorted)
  io.write(string.format("ms_per_frame %.4f\n", sorted[2]))
  io.write(string.format("rounds %.4f %.4f %.4f\n", rounds[1], rounds[2], rounds[3]))
  io.write("renderer ", table.concat({love.graphics.getRendererInfo()}, " "), "\n")
  io.flush()
  return function() return 0 end
end
