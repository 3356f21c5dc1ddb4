/*
 * Holds the GLSL 1.20 sources that SfmlBackend compiles. The material fragment shaders multiply
 * the page texel by the vertex colour before applying their look, while BLUR and POST process the
 * image of a whole pass. Uniform names must match the strings the backend sets.
 */
#include "platform/draw/Shaders.h"

namespace cryptmoor::platform::shaders {

// SFML's texture matrix turns pixel coordinates into the 0 to 1 range that the fragment shaders
// expect.
const char* const MATERIAL_VERTEX = R"(#version 120
void main() {
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
  gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
  gl_FrontColor = gl_Color;
}
)";

// The wobble changes once per whole step of `phase`, like redrawn animation frames; shared corners move
// together because the offset depends on the position only.
const char* const DOODLE_VERTEX = R"(#version 120
uniform float phase;
uniform float width;
float h(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec4 v = gl_Vertex;
  float s = floor(phase);
  v.x += (h(floor(v.xy) * 0.0131 + s) - 0.5) * 2.0 * width;
  v.y += (h(floor(v.yx) * 0.0173 + s + 3.17) - 0.5) * 2.0 * width;
  gl_Position = gl_ModelViewProjectionMatrix * v;
  gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
  gl_FrontColor = gl_Color;
}
)";

// Moves colours away from their luminance: amount -1 gives grey, 0 changes nothing and 1 doubles
// the distance. The clamp is needed because 0.8 around a luminance of 0.5 would reach 1.1.
const char* const COLOURFUL = R"(#version 120
uniform sampler2D texture;
uniform float amount;
void main() {
  vec4 c = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = clamp(mix(vec3(l), c.rgb, 1.0 + amount), 0.0, 1.0);
  gl_FragColor = c;
}
)";

// At amount 1 the grey is slightly warm, since green and blue are scaled down a little.
const char* const GRAYSCALE = R"(#version 120
uniform sampler2D texture;
uniform float amount;
void main() {
  vec4 c = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(l) * vec3(1.0, 0.97, 0.92), amount);
  gl_FragColor = c;
}
)";

// Takes the strongest alpha on two rings of 16 samples; the half-width ring catches thin parts the
// outer one steps over. The glow is composited behind the sprite, so opaque texels keep their
// colour. The lower bound on the divisor avoids dividing by zero where both are transparent.
const char* const HIGHLIGHT = R"(#version 120
uniform sampler2D texture;
uniform vec2 texel;
uniform float width;
uniform float phase;
uniform vec4 glow;
void main() {
  vec2 uv = gl_TexCoord[0].xy;
  vec4 base = texture2D(texture, uv) * gl_Color;
  float a = 0.0;
  for (int i = 0; i < 16; ++i) {
    float ang = 6.2831853 * float(i) / 16.0;
    vec2 d = vec2(cos(ang), sin(ang)) * texel;
    a = max(a, texture2D(texture, uv + d * width).a);
    a = max(a, texture2D(texture, uv + d * width * 0.5).a);
  }
  float pulse = 0.85 + 0.15 * sin(phase);
  float oa = glow.a * a * pulse * gl_Color.a;
  float outA = base.a + oa * (1.0 - base.a);
  vec3 rgb = (base.rgb * base.a + glow.rgb * oa * (1.0 - base.a)) / max(outA, 0.0001);
  gl_FragColor = vec4(rgb, outA);
}
)";

const char* const DISSOLVE = R"(#version 120
uniform sampler2D texture;
uniform sampler2D noise;
uniform float noiseScale;
uniform float amount;
uniform float width;
uniform vec4 edge;
void main() {
  vec2 uv = gl_TexCoord[0].xy;
  vec4 c = texture2D(texture, uv) * gl_Color;
  float n = texture2D(noise, uv * noiseScale).r;
  float t = amount * (1.0 + width) - width;
  if (n < t) discard;
  float e = 1.0 - smoothstep(t, t + width, n);
  c.rgb = mix(c.rgb, edge.rgb, e * step(0.0001, amount));
  gl_FragColor = c;
}
)";

// Two bands follow the threshold, so it starts 3 widths below 0. With width 0.1 and amount 0.5 it
// is 0.35: fire fades out by 0.45 and charring by 0.65. The step keeps both off at amount 0.
const char* const BURN = R"(#version 120
uniform sampler2D texture;
uniform sampler2D noise;
uniform float noiseScale;
uniform float amount;
uniform float width;
uniform vec4 edge;
void main() {
  vec2 uv = gl_TexCoord[0].xy;
  vec4 c = texture2D(texture, uv) * gl_Color;
  float n = texture2D(noise, uv * noiseScale).r;
  float t = amount * (1.0 + 3.0 * width) - 3.0 * width;
  if (n < t) discard;
  float on = step(0.0001, amount);
  float fire = 1.0 - smoothstep(t, t + width, n);
  float charred = 1.0 - smoothstep(t + width, t + 3.0 * width, n);
  c.rgb *= mix(1.0, 0.18, charred * on);
  c.rgb = mix(c.rgb, mix(edge.rgb, vec3(1.0, 0.92, 0.6), fire * fire), fire * on);
  gl_FragColor = c;
}
)";

// One direction of a separable blur. The weights add up to 1, so brightness is kept; radius 4 puts
// the samples about 1.38 and 3.23 pixels away.
const char* const BLUR = R"(#version 120
uniform sampler2D texture;
uniform vec2 direction;
uniform float radius;
void main() {
  vec2 uv = gl_TexCoord[0].xy;
  vec4 sum = texture2D(texture, uv) * 0.2270270;
  vec2 step = direction * radius / 4.0;
  sum += (texture2D(texture, uv + step * 1.3846) + texture2D(texture, uv - step * 1.3846)) * 0.3162162;
  sum += (texture2D(texture, uv + step * 3.2308) + texture2D(texture, uv - step * 3.2308)) * 0.0702703;
  gl_FragColor = sum;
}
)";

// The twirl angle falls with the square of the distance, so halfway to twirlRadius a quarter of it
// is left. The vignette uses the untwisted coordinates and stays in place. Alpha is forced to 1 so
// the pass covers what lies beneath it.
const char* const POST = R"(#version 120
uniform sampler2D texture;
uniform float grayscale;
uniform float twirl;
uniform float twirlRadius;
uniform float vignette;
uniform vec2 aspect;
void main() {
  vec2 uv0 = gl_TexCoord[0].xy;
  vec2 d = (uv0 - 0.5) * aspect;
  float r = length(d);
  vec2 uv = uv0;
  if (twirl != 0.0 && r < twirlRadius) {
    float p = (twirlRadius - r) / twirlRadius;
    float th = p * p * twirl;
    float s = sin(th), c = cos(th);
    d = vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    uv = d / aspect + 0.5;
  }
  vec4 col = texture2D(texture, uv);
  float l = dot(col.rgb, vec3(0.299, 0.587, 0.114));
  col.rgb = mix(col.rgb, vec3(l), grayscale);
  float v = length((uv0 - 0.5) * vec2(1.0, 0.8));
  float shade = 1.0 - smoothstep(0.75 - 0.45 * vignette, 0.85 - 0.3 * vignette, v * (1.0 + vignette));
  col.rgb *= mix(1.0, shade, vignette);
  gl_FragColor = vec4(col.rgb, 1.0);
}
)";

}  // namespace cryptmoor::platform::shaders
